// The withdrawal and inner transfer dialogs and their penalty preview over their real
// controllers against the devserver: the amount's typing rules, the card pop-up, the preview's
// figures and its post, with screenshots in both themes and languages.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account_dialog_test.h"
#include "pages/withdraw/fund_controls.h"
#include "pages/withdraw/fx_preview_view.h"
#include "pages/withdraw/my_transfer_view.h"
#include "pages/withdraw/trade_with_drop_view.h"
#include "support/money_pastes.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"

namespace {
namespace withdraw_view_test {

// Drives the two money dialogs from the main window's account buttons to the preview, with input
// going through Qt widgets and results read back from labels, controller state and the devserver's
// request log. The fixture signs a customer in, and its helpers open the withdrawal and pick a
// card; the transfer tests open their dialog themselves. Funds are planted on the server before a
// currency is chosen, since that choice is what brings them into the dialog. Replies arrive
// asynchronously, so steps that need one wait on the state or label it changes before going on.
const QString kCashPath = QStringLiteral("ZadovodAvuVUD/charge/withdrawal");
// The account list behind the transfer's pop-up; the last test answers this path with lists of its
// own.
const QString kOrganListPath = QStringLiteral("ZadovodAvuVUD/organ/queryOrganList");

// Starts each test signed in, with the main page's state loaded. The helpers report a missing
// widget as a test failure and leave the test to stop itself.
class WithdrawViewTest : public AccountDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the server. The customer
        // type is posted before the sign-in, so that the state loaded by the sign-in carries -1,
        // which is asserted further down.
        AccountDialogTest::SetUp();
        // An institution customer: both the withdrawal and the inner transfer are open to it.
        postDevControl(*server, QStringLiteral("dev/user"),
                       {{"email", DevAccounts::kDemoMail}, {"organUserType", -1}});
        signInWithMain();
        // Both assets have to be in the state before a test opens a dialog, so no test begins
        // while the main page is still loading.
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset && main->state().cnhAsset; }));
        ASSERT_EQ(main->state().organUserType, -1);
        drainEvents();
    }
    // Polls the window until a widget of this type and object name exists and is visible. It
    // returns null when none was found, so callers assert on the result before using it. The check
    // is an EXPECT because gtest's ASSERT macros return nothing and cannot stand in a function
    // that returns a value.
    template <class T>
    T* shown(const char* name)
    {
        T* found = nullptr;
        waitUntil([&] {
            found = window->findChild<T*>(QString::fromLatin1(name));
            return found && found->isVisible();
        });
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Opens the withdrawal by a click on the account's button. Theme 1 is light and 2 is dark, as
    // the screenshot names tell. The result can be null, with the failure already recorded.
    TradeWithDropPage* openWithdraw(int theme, bool english)
    {
        showWindow(theme, english);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("account_withdraw"));
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
        auto* dialog = shown<TradeWithDropPage>("withdraw_dialog");
        // The bank cards come after the dialog is on screen. Waiting here lets pickFirstCard
        // compare the pop-up's rows with a filled list and take row 0.
        if (dialog)
            waitUntil([dialog] { return !dialog->logic().state().cardList.isEmpty(); });
        return dialog;
    }

    // Clicks the middle of the row's field box and not of the whole row. The box's geometry is
    // relative to its parent, so the point is right as long as the box sits directly in the row.
    static void tapRow(MyAlertButtonPage* row)
    {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->fieldBox()->geometry().center());
    }

    // Opens the card pop-up and taps its first row.
    void pickFirstCard(TradeWithDropPage* dialog)
    {
        // Contains ASSERTs, which leave only this helper when they fail. Callers therefore wrap it
        // in ASSERT_NO_FATAL_FAILURE, or the test would go on without a card.
        QTest::mouseClick(child<QPushButton>(dialog, "withdraw_card"), Qt::LeftButton);
        drainEvents();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("withdraw_card_pop"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), dialog->logic().state().cardList.size());
        // Emits the list's signal directly instead of sending a mouse event, so this step does not
        // depend on where the row is drawn.
        list->itemClicked(list->item(0));
        ASSERT_TRUE(waitUntil([dialog] { return dialog->logic().state().withDropCard.has_value(); }));
        drainEvents();
    }
};

TEST_F(WithdrawViewTest, TheAmountKeepsItsTypingRules)
{
    TradeWithDropPage* dialog = openWithdraw(2, false);
    ASSERT_NE(dialog, nullptr);
    auto* amount = child<QLineEdit>(dialog, "withdraw_amount");
    amount->setFocus();
    // What goes in key by key and what must be left. A leading point gains a zero, so ".5" gives
    // "0.5"; whole digits are grouped in threes; letters, signs and spaces are dropped; a third
    // decimal is refused, so "1.234" stops at "1.23"; and a second point is ignored.
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each row starts from an empty field.
    const Case cases[] = {
        {".", "0."},
        {".5", "0.5"},
        {"1234567", "1,234,567"},
        {"a1b-2+3 ", "123"},
        {"1.234", "1.23"},
        {"1.2.", "1.2"},
        {"1234.5", "1,234.5"},
    };
    for (const Case& c : cases) {
        // The field and the controller are both emptied, since both are compared below and text
        // left in either would leak into the next row.
        amount->clear();
        dialog->logic().controller()->setText(QString());
        // Sends one key event per character, so the rules run on every intermediate text and not
        // just on the finished one.
        QTest::keyClicks(amount, QString::fromLatin1(c.typed));
        drainEvents();
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialog->logic().controller()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Pasted figures are taken as they read or refused whole.
    expectMoneyPastes(amount, [dialog] { return dialog->logic().controller()->text(); }, overlay.toasts,
                      money_pastes::MoneyForm::Withdrawal);
    // Emptied once more after the pastes, so that the "0.00" checked at the end can only have come
    // from the button.
    amount->clear();
    dialog->logic().controller()->setText(QString());

    // Before a currency the amount reads "0.00" and "全部" copies it.
    EXPECT_EQ(child<QLabel>(dialog, "withdraw_available")->text(), QStringLiteral("0.00"));
    QTest::mouseClick(child<QPushButton>(dialog, "withdraw_all"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(amount->text(), QStringLiteral("0.00"));
}

TEST_F(WithdrawViewTest, ThePreviewShowsTheFiguresAndPostsInDarkChinese)
{
    // With 10,000.00 in cash and a rate of 0.05, a withdrawal of 1,000 costs 50.00. The expected
    // figures below follow from these numbers.
    setFunds(*server, {{"currency", "HKD"}, {"cash", 10000.0}, {"interest", 0.05}});
    TradeWithDropPage* dialog = openWithdraw(2, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "withdraw_bank")->text(), QStringLiteral("--"));
    choose(dialog, "withdraw_hkd");
    // The label reads "0.00" until the funds for the chosen currency arrive, so its text doubles
    // as the sign that the reply is in.
    ASSERT_TRUE(waitUntil([&] { return child<QLabel>(dialog, "withdraw_available")->text() == QStringLiteral("10,000.00"); }));
    QTest::keyClicks(child<QLineEdit>(dialog, "withdraw_amount"), QStringLiteral("1000"));
    ASSERT_NO_FATAL_FAILURE(pickFirstCard(dialog));
    EXPECT_EQ(child<QPushButton>(dialog, "withdraw_card")->text(), QStringLiteral("港岛银行  尾号8901"));
    EXPECT_EQ(child<QLabel>(dialog, "withdraw_bank")->text(), QStringLiteral("港岛银行"));
    saveScreenshot(dialog, QStringLiteral("withdraw_dark_zh"));

    // Empties the request log, so the body checked at the end belongs to a post made from here on.
    server->clearRequests();
    QTest::mouseClick(child<QPushButton>(dialog, "withdraw_apply"), Qt::LeftButton);
    auto* preview = shown<FxPreviewPage>("fx_preview_dialog");
    ASSERT_NE(preview, nullptr);
    // Top to bottom: the balance, the amount, the penalty 1,000 x 0.05 = 50, what is left of the
    // amount, 1,000 - 50 = 950, and the balance afterwards, 10,000 - 1,000 = 9,000. The penalty
    // comes out of the amount, so the balance falls by 1,000 and not by 1,050.
    const char* figures[] = {"10,000.00  HKD", "1,000.00  HKD", "50.00  HKD", "950.00  HKD", "9,000.00  HKD"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("fx_preview_figure_%1").arg(row))->text(),
                  QString::fromLatin1(figures[row]));
    EXPECT_EQ(preview->width(), 360);
    saveScreenshot(preview, QStringLiteral("withdraw_preview_dark_zh"));

    // A refused post leaves both dialogs; "取消" then returns to the withdrawal with its entries.
    server->injectFault(QStringLiteral("charge/withdrawal"), {DevServer::FaultKind::Envelope, QStringLiteral("1"),
                                                              QStringLiteral("系统繁忙"), 1});
    QTest::mouseClick(child<QPushButton>(preview, "fx_preview_apply"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty() && overlay.toasts.last() == QStringLiteral("系统繁忙"); }));
    // Lets pending events run first, so a dialog that was about to close would be gone by the
    // check that follows.
    drainEvents();
    ASSERT_NE(window->findChild<FxPreviewPage*>(QStringLiteral("fx_preview_dialog")), nullptr);
    // The fault is spent on the first post, so the same button on the same preview now succeeds,
    // and both dialogs close.
    QTest::mouseClick(child<QPushButton>(preview, "fx_preview_apply"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<TradeWithDropPage*>(QStringLiteral("withdraw_dialog")); }));
    EXPECT_EQ(window->findChild<FxPreviewPage*>(QStringLiteral("fx_preview_dialog")), nullptr);
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("提交成功"));
    // The controller has to leave the registry along with its dialog.
    EXPECT_EQ(ControllerRegistry::instance().find<TradeWithDropLogic>(), nullptr);
    // The amount is sent as the number 1000, without the grouping the field shows. Only the start
    // of the body is compared, up to the currency.
    EXPECT_TRUE(server->lastRequest(kCashPath).body.startsWith(R"({"accountNo":"80012345","money":1000,"bankId":601,"currency":"HKD",)"));
}

TEST_F(WithdrawViewTest, CancelledPreviewKeepsTheWithdrawalInLightEnglish)
{
    setFunds(*server, {{"currency", "CNH"}, {"cash", 88000.0}, {"interest", 0.0025}});
    TradeWithDropPage* dialog = openWithdraw(1, true);
    ASSERT_NE(dialog, nullptr);
    choose(dialog, "withdraw_cnh");
    // "All" copies the available amount, which is still "0.00" before the funds arrive. Clicking
    // earlier would enter that instead of 88,000.00.
    ASSERT_TRUE(waitUntil([&] { return dialog->logic().state().fxCashModel.has_value(); }));
    QTest::mouseClick(child<QPushButton>(dialog, "withdraw_all"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pickFirstCard(dialog));
    saveScreenshot(dialog, QStringLiteral("withdraw_light_en"));
    QTest::mouseClick(child<QPushButton>(dialog, "withdraw_apply"), Qt::LeftButton);
    auto* preview = shown<FxPreviewPage>("fx_preview_dialog");
    ASSERT_NE(preview, nullptr);
    // The English preview is 420 wide where the Chinese one is 360.
    EXPECT_EQ(preview->width(), 420);
    // The whole 88,000.00 is withdrawn, so nothing remains; the penalty of 88,000 x 0.0025 = 220
    // is taken from the amount and does not push the balance below zero.
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("fx_preview_figure_4"))->text(), QStringLiteral("0.00  CNH"));
    const QStringList cut = clippedTexts(preview);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    saveScreenshot(preview, QStringLiteral("withdraw_preview_light_en"));
    QTest::mouseClick(child<QPushButton>(preview, "fx_preview_cancel"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<FxPreviewPage*>(QStringLiteral("fx_preview_dialog")); }));
    drainEvents();
    ASSERT_NE(window->findChild<TradeWithDropPage*>(QStringLiteral("withdraw_dialog")), nullptr);
    EXPECT_EQ(child<QLineEdit>(dialog, "withdraw_amount")->text(), QStringLiteral("88,000.00"));
    // The withdrawal's own button only opens the preview; without the preview's button no post may
    // reach the server.
    EXPECT_EQ(server->requestCount(kCashPath), 0);
}

// Runs the same transfer twice, first in dark Chinese and then in light English. Each round has to
// close both dialogs before the next one looks its widgets up by name.
TEST_F(WithdrawViewTest, TheTransferFormInBothThemes)
{
    setFunds(*server, {{"account", "88003"}, {"currency", "HKD"}, {"cash", 12000.0}, {"interest", 0.01}});
    for (const auto& [theme, english, name] : {std::tuple{2, false, "transfer_dark_zh"}, std::tuple{1, true, "transfer_light_en"}}) {
        showWindow(theme, english);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("account_transfer")), Qt::LeftButton);
        auto* dialog = shown<MyTransferPage>("transfer_dialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(waitUntil([dialog] { return dialog->logic().state().transferList.size() == 3; }));
        tapRow(child<MyAlertButtonPage>(dialog, "transfer_out"));
        drainEvents();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("transfer_pop"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->height(), 90);
        // Row 2, the last of the three, is account 88003, for which the funds were set above; that
        // is why 12,000.00 is expected once the currency is chosen.
        list->itemClicked(list->item(2));
        drainEvents();
        choose(dialog, "transfer_hkd");
        ASSERT_TRUE(waitUntil([dialog] { return dialog->logic().state().fxCashModel.has_value(); }));
        drainEvents();
        EXPECT_EQ(child<QLabel>(dialog, "transfer_available")->text(), QStringLiteral("12,000.00"));
        EXPECT_EQ(child<MyAlertFieldPage>(dialog, "transfer_amount")->findChild<QLabel*>(QStringLiteral("field_unit"))->text(),
                  QStringLiteral("HKD"));
        // The paste checks run in the Chinese round only. The English round starts typing in the
        // empty field of a new dialog.
        if (!english) {
            // Pasted figures are taken as they read or refused whole.
            expectMoneyPastes(child<MyAlertFieldPage>(dialog, "transfer_amount")->field(),
                              [dialog] { return dialog->logic().moneyController()->text(); }, overlay.toasts,
                              money_pastes::MoneyForm::Transfer);
            QLineEdit* amount = child<MyAlertFieldPage>(dialog, "transfer_amount")->field();
            // Clears what the last paste left, by keys so that the controller follows the field.
            // Otherwise the 2000 typed next would be added to it.
            QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(amount, Qt::Key_Backspace);
        }
        QTest::keyClicks(child<MyAlertFieldPage>(dialog, "transfer_amount")->field(), QStringLiteral("2000"));
        tapRow(child<MyAlertButtonPage>(dialog, "transfer_in"));
        drainEvents();
        // The pop-up is looked up again for the receiving account; the pointer from the first
        // pop-up is not reused.
        list = window->findChild<QListWidget*>(QStringLiteral("transfer_pop"));
        ASSERT_NE(list, nullptr);
        list->itemClicked(list->item(0));
        drainEvents();
        EXPECT_EQ(child<MyAlertButtonPage>(dialog, "transfer_in")->shownText(), dialog->logic().state().transferList.at(0).title());
        // Both chosen accounts read whole in their fields, as the list shows them.
        const QStringList shortened = clippedTexts(dialog);
        EXPECT_TRUE(shortened.isEmpty()) << qPrintable(shortened.join(QLatin1Char('\n')));
        saveScreenshot(dialog, QString::fromLatin1(name));
        QTest::mouseClick(child<QPushButton>(dialog, "transfer_submit"), Qt::LeftButton);
        auto* preview = shown<FxPreviewPage>("fx_preview_dialog");
        ASSERT_NE(preview, nullptr);
        // 2,000 x 0.01 = 20.00.
        EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("fx_preview_figure_2"))->text(), QStringLiteral("20.00  HKD"));
        // The English note is wider than the dialog: it wraps inside it.
        const QStringList cut = clippedTexts(preview);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
        saveScreenshot(preview, QString::fromLatin1(name) + QStringLiteral("_preview"));
        // Rejecting closes the preview alone, so the transfer dialog under it is closed separately
        // through its controller.
        preview->reject();
        drainEvents();
        dialog->logic().closeTransferDialog();
        // Waits until the old dialog is really gone, or the next round's lookup by the same name
        // could find it.
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<MyTransferPage*>(QStringLiteral("transfer_dialog")); }));
    }
}

// Measures each row in view against its text for short, wrapped and scrolling lists, then picks
// one with a real click at the place where the row is drawn.
TEST_F(WithdrawViewTest, TheAccountPopUpShowsEveryNameWholeAndEachIsChosenByAClick)
{
    // Builds an account list reply with numbered names, plus one more entry when a long name is
    // given: a count of 2 with a long name gives three rows.
    const auto accounts = [](int count, const QString& longName) {
        QJsonArray data;
        for (int i = 0; i < count; ++i)
            data.append(QJsonObject{{"id", 89001 + i}, {"organCode", QStringLiteral("ORB-%1").arg(i)},
                                    {"name", QStringLiteral("陈小明 Account %1").arg(i)}});
        if (!longName.isEmpty())
            data.append(QJsonObject{{"id", 89100}, {"organCode", "ORB-INTL"}, {"name", longName}});
        return data;
    };
    // The order matters. A route added for one case is not taken away afterwards, so the cases
    // that use the devserver's own accounts come first. Placed after a custom list they would
    // receive that list, and the wrapped one also has three rows, so the count would not tell them
    // apart.
    const struct {
        const char* tag;
        QJsonArray reply;  // empty: the devserver's three accounts
        int theme;
        bool english;
    } cases[] = {
        {"transfer_pop_light_en", {}, 1, true},
        {"transfer_pop_dark_zh", {}, 2, false},
        {"transfer_pop_wrapped_light_en", accounts(2, QStringLiteral("陈小明 International Securities and Futures Margin Trading Account")), 1, true},
        {"transfer_pop_twelve_dark_en", accounts(12, {}), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        if (!c.reply.isEmpty()) {
            // The route holds its own copy of the reply, so it does not depend on the array of
            // cases staying alive.
            server->addRestRoute(kOrganListPath, [reply = c.reply](const HttpRequest&) { return DevServer::ok(reply); });
        }
        showWindow(c.theme, c.english);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("account_transfer")), Qt::LeftButton);
        auto* dialog = shown<MyTransferPage>("transfer_dialog");
        ASSERT_NE(dialog, nullptr);
        const qsizetype count = c.reply.isEmpty() ? 3 : c.reply.size();
        ASSERT_TRUE(waitUntil([&] { return dialog->logic().state().transferList.size() == count; }));
        tapRow(child<MyAlertButtonPage>(dialog, "transfer_out"));
        drainEvents();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("transfer_pop"));
        ASSERT_NE(list, nullptr);
        // Row rectangles and scroll bars are only meaningful once the pop-up is laid out on
        // screen, so the measuring waits for it to show.
        ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
        drainEvents();
        saveScreenshot(dialog, QString::fromLatin1(c.tag));

        // Inside the dialog, nothing to scroll sideways, and up to ten rows in view.
        const QWidget* panel = list->parentWidget();
        // Brings the panel's corner into the dialog's coordinates before comparing; mapTo needs
        // the dialog to be an ancestor of the panel.
        EXPECT_TRUE(dialog->rect().contains(QRect(panel->mapTo(dialog, QPoint(0, 0)), panel->size())));
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // Three accounts need no scroll bar, while twelve do.
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), count > 10);
        const QFontMetrics metrics(list->font());
        // The rows in view: 3 of 3, or 10 of 12. From here to the end of the loop body this name
        // hides the fixture's shown() helper.
        const int shown = int(qMin<qsizetype>(count, 10));
        for (int i = 0; i < shown; ++i) {
            QListWidgetItem* item = list->item(i);
            const QRect row = list->visualItemRect(item);
            EXPECT_TRUE(list->viewport()->rect().contains(row)) << i;
            // Whole in its row, less the row's insets: on one line, or wrapped into the lines the row holds.
            const int room = row.width() - 16;
            if (metrics.horizontalAdvance(item->text()) > room) {
                // Wraps the text at word boundaries within the available width, with a height of
                // 1000 as ample space. A single word wider than the row cannot be broken and shows
                // up as a width above the limit; too many lines show up as a height above the
                // row's.
                const QRect text = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, item->text());
                EXPECT_LE(text.width(), room) << qPrintable(item->text());
                EXPECT_LE(text.height(), row.height()) << qPrintable(item->text());
            }
        }

        // The last row in view is chosen by a click on it.
        const MyTransferListModel last = dialog->logic().state().transferList.at(shown - 1);
        // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list. With twelve accounts this is index 9, as rows 10 and 11 are still
        // scrolled out of view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(shown - 1)).center());
        ASSERT_TRUE(waitUntil([&] { return dialog->logic().state().outAccountId == last.id; }));
        dialog->logic().closeTransferDialog();
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<MyTransferPage*>(QStringLiteral("transfer_dialog")); }));
    }
}

}  // namespace withdraw_view_test
}  // namespace
