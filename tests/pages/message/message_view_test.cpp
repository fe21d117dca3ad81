// The notice centre in the main window over the real controller against the devserver,
// offscreen: opened from the title bar, the line under its toolbar, selection by mouse, the filter
// pop-up, and the detail of a notice whose link stays inert and whose remote picture is never
// fetched; screenshots of the list and a detail in both themes.
#include <gtest/gtest.h>

#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include "common/color/ob_theme_color.h"
#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "dev_accounts.h"
#include "pages/main/main_view.h"
#include "pages/message/message_choose_pop_view.h"
#include "pages/message/message_detail_view.h"
#include "pages/message/message_logic.h"
#include "pages/message/message_view.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace message_view_test {

// Both paths are written without a leading slash, the way the request log names dev/ok. The detail
// test expects a count of zero for each, so they must stay the names used in the notice's body:
// under other names the two counts would be zero whatever the page fetched.
const QString kImagePath = QStringLiteral("notice/banner.png");
const QString kLinkPath = QStringLiteral("notice/terms.html");

// Each test calls open first, since it sets window, page and logic, and the helpers below use
// those pointers without checking them. The helpers read two sides that must agree, the
// controller's state for what is selected or loaded and the widgets for what can be clicked.
class MessageViewTest : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
        // A fatal assertion in the base class returns only from the base's own SetUp, so the
        // failure has to be asked for here before the account is stored.
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        // The default window size of open, 1366x720, belongs to this screen. A test that sets
        // another screen passes its own expected size.
        platform.screenSize = QSize(1366, 768);
    }

    void TearDown() override
    {
        // The filter pop-up is a descendant of the window, so it is dismissed while the window
        // still exists. The events are drained after the window is gone, to let deferred deletions
        // run before the base class takes its own parts down.
        PopToastManager::instance().dissmiss();
        window.reset();
        drainEvents();
        MQManager::getInstance().close();
        // A test may have opened its window in English; Chinese is put back so that the next test
        // does not inherit the language.
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
        StartedViewTest::TearDown();
    }

    // The main window in `theme` (1 light, 2 dark) and language, with the notice centre opened
    // from the title bar's notice button and its list loaded.
    void open(int theme, bool english, QSize windowSize = QSize(1366, 720))
    {
        window = windowInLook(QStringLiteral("/main"), theme, english);
        // The size asked for is not the size waited for: on the 1366x768 screen a request for
        // 1280x800 is expected to end at 1366x720. The assertions in this helper return only from
        // the helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        window->showCentred(QSize(1280, 800));
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(waitUntil([&] { return window->size() == windowSize; }));
        drainEvents();
        page = window->findChild<MessagePage*>(QStringLiteral("MessagePage"));
        ASSERT_NE(page, nullptr);
        logic = ControllerRegistry::instance().find<MessageLogic>();
        ASSERT_NE(logic, nullptr);
        // An empty list before the click shows that the five notices waited for below were loaded
        // by opening the page.
        EXPECT_TRUE(logic->state().messageList.empty()) << "nothing before page 5 is shown";

        auto* notice = window->findChild<QWidget*>(QStringLiteral("main_notice_btn"));
        ASSERT_NE(notice, nullptr);
        QTest::mouseClick(notice, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return logic->state().messageList.size() == 5; }));
        // The state fills first and the view's model follows, so both are waited for. A tap takes
        // its position from the view and would miss if only the state were ready.
        ASSERT_TRUE(waitUntil([&] { return page->isVisible() && list()->model()->rowCount() == 5; }));
        drainEvents();
    }

    QListView* list() const { return page->findChild<QListView*>(QStringLiteral("message_list")); }

    // This returns a value, so it can't use ASSERT, which needs a void function. A missing widget
    // fails the test but still comes back as null, and a caller that goes on to use it has to
    // check.
    template <class T>
    T* child(const char* name) const
    {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A tap on row `row` at `at` from its top-left corner.
    void tapRow(int row, QPoint at)
    {
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the list around it. The offset decides what is hit: (27, 24) is the selection mark,
        // (200, 60) the preview that opens the notice.
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.topLeft() + at);
        drainEvents();
    }

    // Gives the notice's place in the state's list, which tapRow then uses as the model's row, so
    // both must keep the same order. An id that is not in the list gives -1.
    int rowOf(qint64 id) const
    {
        const auto& rows = logic->state().messageList;
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].id == id)
                return i;
        return -1;
    }

    // The line between the toolbar and the list shows in the table's colour from the start, with
    // no theme switch before.
    void expectLineUnderToolbar() const
    {
        auto* toolbar = child<QWidget>("message_toolbar");
        ASSERT_NE(toolbar, nullptr);
        const QImage shown = page->grab().toImage();
        // Toolbar rows run from 0 to height - 1, so y = height is the first row below it. The
        // grabbed image is in device pixels, hence the factor: with a toolbar 40 high at the
        // page's top and a ratio of 1.5, the pixel read is at y = 60.
        const QPoint under = toolbar->mapTo(page, QPoint(toolbar->width() / 2, toolbar->height())) * shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(under).rgb(), OBThemeColor::instance().configColor("COLOR_292D32_EEF1F3").rgb());
    }

    // A visible top-level detail is preferred. Failing that, one below the window is returned even
    // when it is hidden, so waiting for an open detail also needs isVisible, and a null result
    // means that the window holds none at all.
    MessageDetailPage* detail() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<MessageDetailPage*>(w); d && d->isVisible())
                return d;
        return window->findChild<MessageDetailPage*>();
    }

    // Only the window is owned here. The page dies with it, so the two raw pointers are good from
    // one open until the window is reset.
    std::unique_ptr<AppWindow> window;
    MessagePage* page = nullptr;
    MessageLogic* logic = nullptr;
};

TEST_F(MessageViewTest, TheListSelectsByMouseAndFiltersThroughThePopUp)
{
    ASSERT_NO_FATAL_FAILURE(open(2, false));
    expectLineUnderToolbar();
    saveScreenshot(window.get(), QStringLiteral("message_list_dark_zh"));
    // Held as a reference so that the checks after each click read the current state.
    const MessageState& s = logic->state();

    // The mark and the title select; the select-all box follows.
    tapRow(0, QPoint(27, 24));
    EXPECT_TRUE(s.messageList[0].isSelected);
    EXPECT_FALSE(s.isAll);
    // Tapping the mark must select without opening the notice.
    EXPECT_EQ(detail(), nullptr);
    QTest::mouseClick(child<QToolButton>("message_select_all"), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(s.isAll);
    for (const MessageInfo& m : s.messageList)
        EXPECT_TRUE(m.isSelected);
    saveScreenshot(window.get(), QStringLiteral("message_list_selected_dark_zh"));
    // The second click on the same box takes the selection of all back.
    QTest::mouseClick(child<QToolButton>("message_select_all"), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(s.isAll);

    // The filter box opens the pop-up at the window's right; a row in it filters.
    QTest::mouseClick(child<QPushButton>("message_filter"), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(s.dropDown);
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* pop = window->findChild<MessageChoosePopPage*>(QStringLiteral("message_filter_pop"));
    ASSERT_NE(pop, nullptr);
    // With the window 1366 wide the pop-up starts at x = 1256. Being 100 wide it ends at 1356, ten
    // pixels short of the right edge.
    EXPECT_EQ(pop->mapTo(window.get(), QPoint(0, 0)), QPoint(window->width() - 110, 80));
    EXPECT_EQ(pop->size(), QSize(100, 90));
    EXPECT_TRUE(child<QPushButton>("message_filter")->text().contains(QStringLiteral("▴")));
    saveScreenshot(window.get(), QStringLiteral("message_filter_dark_zh"));
    // A height of 75 out of 90 falls in the lowest part of the pop-up, on the unread choice, as
    // the box's text confirms afterwards. Three of the five notices remain.
    QTest::mouseClick(pop, Qt::LeftButton, {}, QPoint(50, 75));
    ASSERT_TRUE(waitUntil([&] { return s.messageList.size() == 3 && list()->model()->rowCount() == 3; }));
    drainEvents();
    EXPECT_FALSE(s.dropDown);
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_TRUE(child<QPushButton>("message_filter")->text().startsWith(QStringLiteral("未读")));
}

TEST_F(MessageViewTest, TheDetailShowsTheBodyWithInertLinksAndNoRemoteFetch)
{
    ASSERT_NO_FATAL_FAILURE(open(2, false));
    const int row = rowOf(103);
    ASSERT_GE(row, 0);
    // Cleared after the list has loaded, so that the log checked at the end covers the opening of
    // the detail and the click on its link.
    server->clearRequests();

    // A tap on the preview opens the notice.
    tapRow(row, QPoint(200, 60));
    ASSERT_TRUE(waitUntil([&] { return detail() != nullptr && detail()->isVisible(); }));
    MessageDetailPage* dialog = detail();
    EXPECT_EQ(dialog->width(), 732);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("message_detail_name"))->text(),
              QStringLiteral("关于更新客户资料的提示"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("message_detail_time"))->text(),
              QStringLiteral("发布时间：2026-03-12 09:30:00"));
    auto* body = dialog->findChild<QTextBrowser*>(QStringLiteral("message_detail_body"));
    ASSERT_NE(body, nullptr);
    // With openLinks off the browser still emits anchorClicked but does not navigate, and with
    // openExternalLinks off it hands nothing to the desktop.
    EXPECT_FALSE(body->openLinks());
    EXPECT_FALSE(body->openExternalLinks());
    EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("请于月底前在线更新您的客户资料")));
    // Opening the notice marks it read. The row is looked up on each turn of the wait, so a change
    // in the list's order does not matter.
    ASSERT_TRUE(waitUntil([&] { return logic->state().messageList[size_t(rowOf(103))].isRead == 1; }));
    saveScreenshot(dialog, QStringLiteral("message_detail_dark_zh"));

    // A click on the link does nothing: no page, no browser, no request.
    const QTextCursor link = body->document()->find(QStringLiteral("更新指引"));
    ASSERT_FALSE(link.isNull());
    QTextCursor at(body->document());
    // The caret is set between the link's first and second characters. If the match began at 20,
    // the position would be 21, inside the link and not on its border.
    at.setPosition(link.selectionStart() + 1);
    QSignalSpy anchors(body, &QTextBrowser::anchorClicked);
    const QPoint point = body->cursorRect(at).center();
    QTest::mousePress(body->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(body->viewport(), Qt::LeftButton, {}, point);
    drainEvents();
    // Without this the checks that nothing happened would also pass for a click that missed the
    // link.
    EXPECT_EQ(anchors.size(), 1) << "the click did reach the link";
    EXPECT_TRUE(body->source().isEmpty());
    EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("请于月底前在线更新您的客户资料")));
    EXPECT_TRUE(platform.opened.isEmpty());

    // A count of zero means something only once requests sent earlier have reached the server. The
    // wait leaves its own dev/ok request in the log, which the loop below lets through.
    ASSERT_TRUE(earlierRequestsArrived(*server));
    EXPECT_EQ(server->requestCount(kImagePath), 0);
    EXPECT_EQ(server->requestCount(kLinkPath), 0);
    for (const HttpRequest& r : server->requests()) {
        const bool ownMarker = r.path == QStringLiteral("dev/ok");
        // Apart from that marker each request must lie under this one prefix, so a fetch from an
        // unexpected path fails too, not just the two named ones.
        EXPECT_TRUE(ownMarker || r.path.startsWith(QStringLiteral("ZadovodAvuVUD/"))) << r.path.toStdString();
    }

    dialog->reject();
    drainEvents();
}

// The detail opens over the window, under its title bar, on the windows small displays get; a
// long body scrolls inside it. Where the window has room it keeps its own 700 pixels.
TEST_F(MessageViewTest, TheDetailFitsUnderTheWindowsTitleBar)
{
    // This is a reference to the server's own notices, and it is changed before the window opens
    // so that the list loads the long body.
    QList<DevAccounts::Notice>& notices = DevAccounts::of(*server).notices();
    ASSERT_FALSE(notices.isEmpty());
    QString longBody;
    // Sixty paragraphs in 700 pixels would leave less than 12 for each, so the body has to scroll
    // even at the detail's full height.
    for (int i = 1; i <= 60; ++i)
        longBody += QStringLiteral("<p>第%1条：请于月底前在线更新您的客户资料。</p>").arg(i);
    notices.first().content = longBody;
    const qint64 longId = notices.first().id;
    struct Case {
        QSize screen;
        double scale;
        QSize window;
        bool english;
    };
    // The window size is the expected result, not an input. The same 1280x720 screen gives a width
    // of 1126 at scale 1.0 and 1216 at 1.5.
    const Case cases[] = {
        {{1280, 720}, 1.0, {1126, 667}, false},
        {{1280, 720}, 1.0, {1126, 667}, true},
        {{1280, 720}, 1.5, {1216, 667}, false},
        {{1366, 768}, 1.0, {1366, 720}, true},
        {{1600, 1000}, 1.0, {1408, 926}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height()).toStdString());
        // Set before open, because the window takes its size from the screen when it is shown.
        platform.screenSize = c.screen;
        platform.screenScale = c.scale;
        ASSERT_NO_FATAL_FAILURE(open(2, c.english, c.window));
        tapRow(rowOf(longId), QPoint(200, 60));
        ASSERT_TRUE(waitUntil([&] { return detail() != nullptr && detail()->isVisible(); }));
        MessageDetailPage* dialog = detail();
        drainEvents();
        auto* titleBar = window->findChild<QWidget*>(QStringLiteral("main_title_bar"));
        ASSERT_NE(titleBar, nullptr);
        const QRect shown(window->mapToGlobal(QPoint(0, 0)), window->size());
        const int underTitle = titleBar->mapToGlobal(QPoint(0, titleBar->height())).y();
        // For a top-level widget the frame geometry is in screen coordinates, like the window's
        // rectangle and the title bar's lower edge above.
        const QRect detailRect = dialog->frameGeometry();
        EXPECT_TRUE(shown.contains(detailRect)) << detailRect.y() << "+" << detailRect.height() << " in " << shown.y() << "+" << shown.height();
        EXPECT_GE(detailRect.top(), underTitle);
        EXPECT_EQ(dialog->width(), 732);
        EXPECT_LE(dialog->height(), 700);
        // Of these cases only the 926 high window can get here. QRect's bottom is top + height -
        // 1, so a window 720 high leaves at most 719 even before the title bar is taken off.
        if (shown.bottom() - underTitle > 720) {
            EXPECT_EQ(dialog->height(), 700);
        }
        auto* body = dialog->findChild<QTextBrowser*>(QStringLiteral("message_detail_body"));
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->verticalScrollBar()->maximum(), 0) << "the long body scrolls inside the detail";
        EXPECT_TRUE(QRect(QPoint(0, 0), dialog->size()).contains(QRect(body->mapTo(dialog, QPoint(0, 0)), body->size())));
        if (c.window == QSize(1126, 667))
            saveScreenshot(dialog, QStringLiteral("message_detail_1126x667_%1").arg(c.english ? QStringLiteral("en") : QStringLiteral("zh")));
        // Closed in the same order as in TearDown, because the next turn's open expects a fresh
        // page with an empty list.
        dialog->reject();
        drainEvents();
        PopToastManager::instance().dissmiss();
        window.reset();
        drainEvents();
    }
}

TEST_F(MessageViewTest, LightAndEnglish)
{
    ASSERT_NO_FATAL_FAILURE(open(1, true));
    expectLineUnderToolbar();
    EXPECT_TRUE(child<QPushButton>("message_mark_read")->text() == QStringLiteral("Mark as Read"));
    tapRow(1, QPoint(27, 24));
    saveScreenshot(window.get(), QStringLiteral("message_list_light_en"));
    // The tap on the preview opens the notice even though another tap has just selected a row.
    tapRow(rowOf(103), QPoint(200, 60));
    ASSERT_TRUE(waitUntil([&] { return detail() != nullptr && detail()->isVisible(); }));
    // The colon is the full-width one in the English text as well, so an ASCII colon here would
    // not match.
    EXPECT_EQ(detail()->findChild<QLabel*>(QStringLiteral("message_detail_time"))->text(),
              QStringLiteral("Release time：2026-03-12 09:30:00"));
    saveScreenshot(detail(), QStringLiteral("message_detail_light_en"));
    detail()->reject();
    drainEvents();
}

}  // namespace message_view_test
}  // namespace
