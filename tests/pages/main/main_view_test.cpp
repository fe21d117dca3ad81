// The main window over the real session controller against the devserver, offscreen: the index
// bar, the search box and its suggestions, the window buttons, and the language and theme
// switches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include "common/color/ob_theme_image.h"
#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/stock_search.h"
#include "common/stock_watch_list.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/main_colors.h"
#include "pages/main/main_title_bar_view.h"
#include "pages/main/main_view.h"
#include "pages/main/rail_item_view.h"
#include "pages/main/search_rules.h"
#include "pages/main/side_navigation_view.h"
#include "pages/main/stock_search_box_view.h"
#include "pages/main/stock_suggestion_box_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "router/app_window.h"
#include "support/amqp_stand_in.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/stand_in_feed.h"
#include "support/started_view.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/ob_click_image_and_title_btn.h"
#include "widgets/ob_icon_button.h"

namespace {
namespace main_view_test {

class MainWindowView : public StartedViewTest {
protected:
    void SetUp() override
    {
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        SignedInUser::storeDemoWithOpenTradeAccount();
        platform.screenSize = QSize(1366, 768);
    }
    void TearDown() override
    {
        window.reset();
        drainEvents();
        MQManager::getInstance().close();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    // The window as the login window leaves it: route "/main", shown, its loads done.
    MainPage* open()
    {
        window = std::make_unique<AppWindow>();
        window->pushRoute(QStringLiteral("/main"));
        window->showCentred(QSize(620, 420));
        QApplication::setActiveWindow(window.get());
        auto* page = qobject_cast<MainPage*>(window->currentPage());
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        const MainState& s = page->logic().state();
        EXPECT_TRUE(waitUntil([&] { return !s.indexInfos.isEmpty() && s.hkdAsset && s.hasUnreadMessage; }));
        EXPECT_TRUE(waitUntil([&] { return window->size() == QSize(1366, 720); }));
        drainEvents();
        return page;
    }

    QWidget* button(const char* name) const { return window->findChild<QWidget*>(QLatin1String(name)); }
    QString buttonText(const char* name) const
    {
        auto* b = window->findChild<OBClickImageAndTitleBtn*>(QLatin1String(name));
        return b ? b->text() : QStringLiteral("<none>");
    }
    static std::vector<QString> railTitles(MainPage* page)
    {
        std::vector<QString> titles;
        for (auto* item : page->rail()->findChildren<RailItemView*>())
            titles.push_back(item->item().title);
        return titles;
    }
    static int highlightedRailItem(MainPage* page)
    {
        const auto items = page->rail()->findChildren<RailItemView*>();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isSelected())
                return i;
        return -1;
    }

    static EventMarket quote(const StockInfo& index, double last, double change, double rate)
    {
        EventMarket event;
        event.quote.set_contractno1(index.innerCode.toStdString());
        event.quote.set_qlastprice(last);
        event.quote.set_qchangevalue(change);
        event.quote.set_qchangerate(rate);
        return event;
    }

    // Whether the bar shows a pixel of exactly `colour` between x0 and x1.
    static bool barShows(IndexBarView* bar, int x0, int x1, QRgb colour)
    {
        const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const qreal ratio = image.devicePixelRatio();
        for (int y = 0; y < image.height(); ++y)
            for (int x = int(x0 * ratio); x < qMin(image.width(), int(x1 * ratio)); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Whether the title of the order button (its right part; the left holds the picture) is drawn
    // in `colour`.
    bool orderTitleIn(QRgb colour) const
    {
        QWidget* order = button("main_order_btn");
        const QImage image = order->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() * 6 / 10; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    std::unique_ptr<AppWindow> window;
};

TEST_F(MainWindowView, TheIndexBarShowsRisesFlatAndFallsInTheirColoursAndCoalescesBursts)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    IndexBarView* bar = page->indexBar();
    const QList<StockRef>& indexes = page->logic().state().indexInfos;
    ASSERT_GE(indexes.size(), 3);
    ASSERT_EQ(bar->items().size(), size_t(indexes.size()));
    // Indexes are spaced 20 pixels from the start, then 50 apart.
    EXPECT_EQ(bar->items()[0].rect.left(), 20);
    EXPECT_EQ(bar->items()[1].rect.left() - bar->items()[0].rect.right() - 1, 50);
    EXPECT_EQ(bar->items()[2].rect.left() - bar->items()[1].rect.right() - 1, 50);

    // A rise, an unchanged index and a fall, each a new last price.
    auto quotes = std::make_shared<std::vector<EventMarket>>();
    quotes->push_back(quote(*indexes[0], 18000.5, 123.456, 0.6875));
    quotes->push_back(quote(*indexes[1], indexes[1]->lastPrice + 1, 0, 0));
    quotes->push_back(quote(*indexes[2], 3000.0, -12.3, -0.41));
    publishAll(std::shared_ptr<const std::vector<EventMarket>>(quotes));
    ASSERT_TRUE(waitUntil([&] { return bar->items()[2].text.lastPrice == QStringLiteral("3000.00"); }));

    struct Case {
        QString price, change, ratio;
        bool rising;
    };
    const std::vector<Case> cases = {{QStringLiteral("18000.50"), QStringLiteral("+123.46"), QStringLiteral("+0.69%"), true},
                                     {bar->items()[1].text.lastPrice, QStringLiteral("0.00"), QStringLiteral("0.00%"), false},
                                     {QStringLiteral("3000.00"), QStringLiteral("-12.30"), QStringLiteral("-0.41%"), false}};
    drainEvents();
    bar->repaint();
    for (size_t i = 0; i < cases.size(); ++i) {
        const IndexBarView::Item& item = bar->items()[i];
        SCOPED_TRACE(item.text.name.toStdString());
        EXPECT_EQ(item.text.name, indexes[qsizetype(i)]->name);
        EXPECT_EQ(item.text.lastPrice, cases[i].price);
        EXPECT_EQ(item.text.change, cases[i].change);
        EXPECT_EQ(item.text.ratio, cases[i].ratio);
        // The figures in red for the rise, green otherwise, in both themes; the name in the text colour.
        const QRgb shown = cases[i].rising ? 0xFFFB5B51 : 0xFF27BB81;
        const QRgb other = cases[i].rising ? 0xFF27BB81 : 0xFFFB5B51;
        EXPECT_TRUE(barShows(bar, item.priceX, item.rect.right(), shown));
        EXPECT_FALSE(barShows(bar, item.priceX, item.rect.right(), other));
        EXPECT_FALSE(barShows(bar, item.nameX, item.priceX, shown));
    }

    // Two hundred quotes of one index in one delivery: one more paint, the last price shown.
    const int paintsBefore = bar->paints();
    auto burst = std::make_shared<std::vector<EventMarket>>();
    for (int i = 1; i <= 200; ++i)
        burst->push_back(quote(*indexes[0], 18000.5 + i, 10, 0.05));
    publishAll(std::shared_ptr<const std::vector<EventMarket>>(burst));
    ASSERT_TRUE(waitUntil([&] { return bar->items()[0].text.lastPrice == QStringLiteral("18200.50"); }));
    drainEvents();
    QTest::qWait(50);
    EXPECT_LE(bar->paints() - paintsBefore, 2);
    saveScreenshot(bar, QStringLiteral("main_index_bar"));

    // Clicking an index opens it on the stock page.
    std::optional<EventChooseStock> chosen;
    EventSubscription watch = subscribe<EventChooseStock>(page, [&](const EventChooseStock& e) { chosen = e; });
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->items()[1].nameX + 2, bar->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(chosen->stock.innerCode, indexes[1]->innerCode);
    EXPECT_TRUE(chosen->isIndex);
    ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == 2; }));
}

TEST_F(MainWindowView, ANarrowIndexBarShowsWholeIndexesAndMovesByOne)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    IndexBarView* bar = page->indexBar();
    ASSERT_GE(bar->items().size(), 4u);
    std::optional<EventChooseStock> chosen;
    EventSubscription watch = subscribe<EventChooseStock>(page, [&](const EventChooseStock& e) { chosen = e; });
    const auto shownNames = [&] {
        QStringList names;
        for (const IndexBarView::Item& item : bar->items()) {
            if (item.shown) {
                // Whole, and clear of the marks.
                EXPECT_GE(item.rect.left(), bar->beforeMark().right()) << item.text.name.toStdString();
                EXPECT_LT(item.rect.right(), bar->moreAfter() ? bar->afterMark().left() : bar->width())
                    << item.text.name.toStdString();
                names << item.text.name;
            }
        }
        return names;
    };
    const auto wheel = [&](int turn) {
        const QPointF at = bar->rect().center();
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };

    // A window 1,366 wide has no room for every index: the first ones show, with a mark after.
    const QStringList atStart = shownNames();
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_LT(atStart.size(), qsizetype(bar->items().size()));
    EXPECT_TRUE(bar->moreAfter());
    EXPECT_FALSE(bar->moreBefore());

    // A notch of the wheel down moves on by one index; half a notch does nothing yet.
    wheel(-60);
    EXPECT_EQ(shownNames(), atStart);
    wheel(-60);
    EXPECT_TRUE(bar->moreBefore());
    EXPECT_FALSE(bar->items().front().shown);
    EXPECT_EQ(bar->items()[1].rect.left(), 20);
    // A drag to the right moves back, and opens nothing.
    const QPoint from(bar->items()[1].rect.center());
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, from + QPoint(70, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(70, 0));
    drainEvents();
    EXPECT_EQ(shownNames(), atStart);
    EXPECT_FALSE(chosen.has_value());

    // The mark after moves on until the last index shows; it then opens on a click.
    for (size_t i = 0; i < bar->items().size() && bar->moreAfter(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->afterMark().center());
    ASSERT_TRUE(bar->items().back().shown);
    EXPECT_FALSE(bar->moreAfter());
    shownNames();
    EXPECT_FALSE(chosen.has_value());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->items().back().rect.center());
    ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
    EXPECT_EQ(chosen->stock.innerCode, bar->items().back().stock->innerCode);
    saveScreenshot(bar, QStringLiteral("main_index_bar_moved_on"));

    // A window wide enough for every index shows them all from the first again.
    window->resize(2400, 720);
    drainEvents();
    EXPECT_EQ(shownNames().size(), qsizetype(bar->items().size()));
    EXPECT_FALSE(bar->moreBefore());
    EXPECT_FALSE(bar->moreAfter());
}

TEST_F(MainWindowView, APressOutsideTheSearchBoxTakesItsFocus)
{
    // The rule itself, at the edges of the search box's place in a window 1366 wide.
    const QSize size(1366, 720);
    EXPECT_TRUE(SearchRules::keepsFocus(size, QPoint(1366 - 410, 0)));
    EXPECT_TRUE(SearchRules::keepsFocus(size, QPoint(1366 - 190, 35)));
    EXPECT_FALSE(SearchRules::keepsFocus(size, QPoint(1366 - 411, 10)));
    EXPECT_FALSE(SearchRules::keepsFocus(size, QPoint(1366 - 189, 10)));
    EXPECT_FALSE(SearchRules::keepsFocus(size, QPoint(1366 - 300, 36)));

    MainPage* page = open();
    ASSERT_TRUE(page);
    QLineEdit* field = page->titleBar()->searchBox()->field();
    const int w = window->width();
    struct Case {
        QPoint press;
        bool keeps;
    };
    for (const Case& c : {Case{{w - 300, 20}, true}, Case{{w - 300, 40}, false}, Case{{w - 100, 20}, false}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.press.x()).arg(c.press.y()).toStdString());
        field->setFocus();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        QWidget* target = window->childAt(c.press);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), c.press));
        drainEvents();
        EXPECT_EQ(field->hasFocus(), c.keeps);
    }
}

TEST_F(MainWindowView, SuggestionsFollowTheArrowsEnterChoosesAndEscapeCloses)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    StockSearchBoxView* box = page->titleBar()->searchBox();
    QLineEdit* field = box->field();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

    const QImage before = window->grab().toImage();
    QTest::keyClicks(field, QStringLiteral("00"));
    ASSERT_TRUE(box->suggestionsShown());
    StockSuggestionBoxView* card = box->suggestions();
    const QList<StockRef> expected = searchStocks(QStringLiteral("00"));
    ASSERT_GE(expected.size(), 4);
    EXPECT_EQ(card->suggestions(), expected);
    // The card lies under the field, over the pages.
    const QPoint fieldBottom = box->mapTo(window.get(), QPoint(0, box->height()));
    // It unfolds to its full height.
    ASSERT_TRUE(waitUntil([&] { return card->height() == StockSuggestionBoxView::kHeight; }));
    EXPECT_GT(card->y(), fieldBottom.y() - 1);
    saveScreenshot(window.get(), QStringLiteral("main_search_suggestions"));
    // The card casts its shadow on what lies under it: just below its edge the window is darker
    // than it was before the card opened.
    const QPoint under = card->geometry().bottomLeft() + QPoint(card->width() / 2, 3);
    EXPECT_LT(qGray(window->grab().toImage().pixel(under)), qGray(before.pixel(under)));

    EXPECT_EQ(card->currentRow(), 0);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(card->currentRow(), 2);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(card->currentRow(), 0);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);

    // Enter opens the current suggestion on the stock page, as a stock (not an index).
    std::vector<QString> seen;
    EventSubscription chosen = subscribe<EventChooseStock>(page, [&](const EventChooseStock& e) {
        // Showing page 2 loads the watch list, whose snapshot offers its first stock to a stock
        // page that shows none; that offer may land while the events drain and is not the choice.
        if (e.onlyIfNoneShown)
            return;
        seen.push_back(QStringLiteral("choose %1 %2 %3").arg(e.stock.innerCode).arg(e.isIndex).arg(e.onlyIfNoneShown));
    });
    EventSubscription jumped = subscribe<EventJumpPageView>(page, [&](const EventJumpPageView& e) {
        seen.push_back(QStringLiteral("jump %1").arg(e.page));
    });
    QTest::keyClick(field, Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("choose %1 0 0").arg(expected[2]->innerCode),
                                          QStringLiteral("jump 2")}));
    EXPECT_EQ(page->pages()->currentIndex(), 2);
    EXPECT_EQ(highlightedRailItem(page), 2);
    EXPECT_FALSE(box->suggestionsShown());
    EXPECT_TRUE(field->text().isEmpty());

    // A query that finds nothing shows the card with its message; Escape closes it.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("zzqqxx"));
    ASSERT_TRUE(box->suggestionsShown());
    EXPECT_TRUE(card->suggestions().isEmpty());
    EXPECT_FALSE(searchStocksEmptyText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return card->height() == StockSuggestionBoxView::kHeight; }));
    saveScreenshot(window.get(), QStringLiteral("main_search_no_result"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(box->suggestionsShown());
    EXPECT_EQ(field->text(), QStringLiteral("zzqqxx"));

    // An index's code never matches: the suggestions hold stocks only.
    field->clear();
    const StockRef index = page->logic().state().indexInfos.first();
    QTest::keyClicks(field, index->code);
    for (const StockRef& s : card->suggestions())
        EXPECT_EQ(s->category.value_or(0), 1) << s->innerCode.toStdString();

    // The clear icon at the end of the field empties it and closes the card.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 16, box->height() / 2));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(box->suggestionsShown());
}

TEST_F(MainWindowView, TheCloseButtonLeavesIsRunningFalseOnDisk)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PrefKeys::isRunning.get());
    SharedPrefs::sync();
    QWidget* close = button("main_window_close");
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    // Read by a store of its own, as the next run would, before the loop has run again.
    SharedPrefs fresh(SharedPrefs::filePath());
    EXPECT_EQ(fresh.value(QStringLiteral("isRunning")).toString(), QStringLiteral("false"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowView, ADoubleClickOnTheDragAreaMaximisesAndRestores)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    MainTitleBarView* bar = page->titleBar();
    const QPoint logo(60, MainTitleBarView::kHeight / 2);
    ASSERT_TRUE(bar->onDragArea(logo));
    EXPECT_FALSE(window->isMaximized());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, logo);
    ASSERT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    QTest::mouseDClick(bar, Qt::LeftButton, {}, logo);
    ASSERT_TRUE(waitUntil([&] { return !window->isMaximized(); }));
    // A double click on the search box is no title-bar click.
    QWidget* search = bar->searchBox();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, search->geometry().center());
    drainEvents();
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(MainWindowView, OnlyTheDragAreaMovesTheWindow)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    // Offscreen the window system cannot move the window: it follows the mouse itself.
    const auto dragBy = [&](QWidget* from, QPoint at, QPoint by) {
        const QPoint start = window->pos();
        QTest::mousePress(from, Qt::LeftButton, {}, at);
        const QPointF global = from->mapToGlobal(QPointF(at + by));
        QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &move);
        QTest::mouseRelease(from, Qt::LeftButton, {}, at);
        drainEvents();
        return window->pos() - start;
    };
    EXPECT_EQ(dragBy(page->titleBar(), QPoint(60, 19), QPoint(30, 20)), QPoint(30, 20));
    EXPECT_EQ(dragBy(page->pages()->currentWidget(), QPoint(200, 200), QPoint(30, 20)), QPoint(0, 0));
    EXPECT_EQ(dragBy(page->indexBar(), QPoint(2, 5), QPoint(30, 20)), QPoint(0, 0));
}

TEST_F(MainWindowView, TheButtonsOfTheWindowReachTheController)
{
    MainPage* page = open();
    ASSERT_TRUE(page);
    // The stock page asks the real watch list.
    ControllerRegistry& registry = ControllerRegistry::instance();
    ASSERT_TRUE(registry.find<StockLogic>() && registry.find<OptionalLogic>());
    EXPECT_EQ(StockWatchList::current(), static_cast<StockWatchList*>(registry.find<OptionalLogic>()));
    // The demo user has an unread notice: the dot is up.
    QWidget* dot = button("main_notice_dot");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    QTest::mouseClick(page->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_3")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->pages()->currentIndex(), 3);
    QTest::mouseClick(button("main_notice_btn"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->pages()->currentIndex(), 5);
    // The notice centre has no item on the rail: the notice button is lit, no item of the rail.
    EXPECT_EQ(highlightedRailItem(page), -1);
    EXPECT_TRUE(page->logic().state().messageBtnSelected);
    auto* notice = window->findChild<OBIconButton*>(QStringLiteral("main_notice_btn"));
    EXPECT_EQ(notice->shownImage(), QStringLiteral("assets/images/nav_icon_news_selected.png"));
    // The item of the page left for the notices takes the user back there.
    QTest::mouseClick(page->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_3")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->pages()->currentIndex(), 3);
    EXPECT_EQ(highlightedRailItem(page), 3);
    EXPECT_FALSE(page->logic().state().messageBtnSelected);
    QTest::mouseClick(button("main_notice_btn"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(highlightedRailItem(page), -1);

    // The order and settings buttons open their dialogs.
    navigator.dialogs.clear();
    QTest::mouseClick(button("main_order_btn"), Qt::LeftButton);
    QTest::mouseClick(button("main_rail_setting"), Qt::LeftButton);
    // The network button is a label: a click does nothing.
    QTest::mouseClick(button("main_network_btn"), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(navigator.dialogs.size(), 2);
    EXPECT_EQ(navigator.dialogs[0].id, MainLogic::kQuickOrderDialog);
    EXPECT_EQ(navigator.dialogs[1].id, MainLogic::kSettingDialog);
    EXPECT_EQ(button("main_rail_setting")->toolTip(), QStringLiteral("设置"));

    // Back to a rail item: the notice button lets go of its selection.
    QTest::mouseClick(page->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_0")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->pages()->currentIndex(), 0);
    EXPECT_EQ(highlightedRailItem(page), 0);
    EXPECT_FALSE(page->logic().state().messageBtnSelected);
    EXPECT_EQ(notice->shownImage(), QStringLiteral("assets/images/nav_icon_news.png"));
}

TEST_F(MainWindowView, SwitchesRestyleTheWindowAndKeepTheRailItemAndTheNetworkState)
{
    // A broker that answers, so that the network's return brings the feed back too.
    AmqpStandIn::Stream noQuotes;
    AmqpStandIn broker(noQuotes);
    ASSERT_GT(broker.port(), 0);
    MQManager::getInstance().init(standInFeedSettings(broker.port()));
    MainPage* page = open();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_3")), Qt::LeftButton);
    platform.reportNetwork(NetworkKind::None);
    drainEvents();
    EXPECT_EQ(buttonText("main_network_btn"), QStringLiteral("网络异常"));
    EXPECT_EQ(buttonText("main_order_btn"), QStringLiteral("下单"));

    // The language as the settings dialog switches it.
    PrefKeys::language.set(1);
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    publish(EventLanguage{});
    drainEvents();
    EXPECT_EQ(buttonText("main_network_btn"), QStringLiteral("Network Error"));
    EXPECT_EQ(buttonText("main_order_btn"), QStringLiteral("Order"));
    EXPECT_TRUE(orderTitleIn(0xFFF4B019));
    EXPECT_EQ(railTitles(page), (std::vector<QString>{QStringLiteral("Markets"), QStringLiteral("Watch\nList"),
                                                      QStringLiteral("Stock"), QStringLiteral("Trading"),
                                                      QStringLiteral("Me")}));
    EXPECT_EQ(page->titleBar()->searchBox()->field()->placeholderText(), QStringLiteral("Search"));
    EXPECT_EQ(highlightedRailItem(page), 3);
    EXPECT_EQ(page->pages()->currentIndex(), 3);

    // The theme as the settings dialog switches it: the rail takes the light pictures.
    QObject context;
    bool rebuilt = false;
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, &context, [&] { rebuilt = true; });
    SPUtil::instance().setInt(1);
    ThemeUtils::changeTheme();
    ASSERT_TRUE(waitUntil([&] { return rebuilt; }, 3000));
    drainEvents();
    const auto items = page->rail()->findChildren<RailItemView*>();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->item().image, QStringLiteral("assets/images/nav_icon_quotation_light.png"));
    EXPECT_EQ(items[3]->item().selectedImage, QStringLiteral("assets/images/nav_icon_transaction_selected_light.png"));
    EXPECT_EQ(highlightedRailItem(page), 3);
    EXPECT_EQ(buttonText("main_network_btn"), QStringLiteral("Network Error"));
    // The order button keeps the gold of the theme it was built in until the next language switch.
    EXPECT_TRUE(orderTitleIn(0xFFF4B019));
    EXPECT_FALSE(orderTitleIn(0xFFDD8A06));
    // The bar's background follows the theme.
    EXPECT_EQ(page->indexBar()->grab().toImage().pixel(2, 2), 0xFFF7F9FB);
    saveScreenshot(window.get(), QStringLiteral("main_switched_light_en_network_down"));

    publish(EventLanguage{});
    drainEvents();
    EXPECT_TRUE(orderTitleIn(0xFFDD8A06));
    EXPECT_EQ(highlightedRailItem(page), 3);

    // Back up: the network button in the language of the moment.
    platform.reportNetwork(NetworkKind::Wired);
    EXPECT_TRUE(waitUntil([&] { return buttonText("main_network_btn") == QStringLiteral("Connected"); }));
    MQManager::getInstance().close();
}

// The whole window in each theme and language, for a person to look at.
class MainWindowLooks : public MainWindowView, public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(MainWindowLooks, TheWholeWindow)
{
    const auto [light, english] = GetParam();
    SPUtil::instance().setInt(light ? 1 : 2);
    applyProgramTheme();
    if (english) {
        PrefKeys::language.set(1);
        Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    }
    MainPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(ThemeUtils::isDark(), !light);
    EXPECT_EQ(page->indexBar()->grab().toImage().pixel(2, 2), light ? 0xFFF7F9FB : 0xFF1E1F22);
    const QString name = QStringLiteral("main_window_%1_%2").arg(light ? QStringLiteral("light") : QStringLiteral("dark"),
                                                                 english ? QStringLiteral("en") : QStringLiteral("zh"));
    EXPECT_TRUE(saveScreenshot(window.get(), name));

    // And with the suggestions open.
    StockSearchBoxView* box = page->titleBar()->searchBox();
    box->field()->setFocus();
    QTest::keyClicks(box->field(), QStringLiteral("6"));
    ASSERT_TRUE(box->suggestionsShown());
    ASSERT_TRUE(waitUntil([&] { return box->suggestions()->height() == StockSuggestionBoxView::kHeight; }));
    EXPECT_TRUE(saveScreenshot(window.get(), name + QStringLiteral("_search")));
}

INSTANTIATE_TEST_SUITE_P(Pairings, MainWindowLooks,
                         ::testing::Values(std::pair{false, false}, std::pair{true, true}, std::pair{false, true},
                                           std::pair{true, false}));

}  // namespace main_view_test
}  // namespace
