// The capital-flow tab and the statements dialog on the account page, over real controllers and
// the devserver: the head row, the three table layouts with their colours, the type picker, the
// date-range picker and the e-mailing of a statement, with screenshots in both themes.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "pages/mine/capital_flow_list_view.h"
#include "pages/mine/capital_flow_option_view.h"
#include "pages/mine/capital_flow_view.h"
#include "pages/mine/mine_logic.h"
#include "pages/mine/mine_view.h"
#include "pages/mine/statement/mine_statement_view.h"
#include "pages/mine/statement/statement_list_view.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/date_range_dialog.h"
#include "widgets/pop_toast_manager.h"

namespace {
namespace capital_flow_view_test {

// The route of the tab's first load. `showPage` waits on it, and one test swaps its reply for rows
// of its own.
const QString kCashFlow = QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow");

// Each test calls `startSession`, then `showPage`, and only then the helpers below, which look
// widgets up by object name inside `window`. Both calls hold fatal assertions or prepare state for
// them, so tests wrap them in ASSERT_NO_FATAL_FAILURE; without it a failure inside would end the
// helper but not the test.
class CapitalFlowViewTest : public StartedViewTest {
protected:
    // The toast layer is dismissed and the window destroyed while the application set up by the
    // base class still stands. The locale goes back to Chinese because a test may end in an
    // English window, and the next test expects Chinese texts.
    void TearDown() override
    {
        PopToastManager::instance().dissmiss();
        page = nullptr;
        window.reset();
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }

    // Must come before `showPage`: the customer's kind has to be on the server before the main
    // controller made there asks for it. 0 is a personal customer, 1 an institution.
    void startSession(qint64 organUserType)
    {
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = organUserType;
        SignedInUser::storeDemoWithOpenTradeAccount();
    }

    // The program's window on the account page, in `theme` (1 light, 2 dark) and language.
    void showPage(int theme = 2, bool english = false)
    {
        // A second call in one test replaces the window. `page` points into the old one, so it is
        // cleared first; if an assertion below ends the call early, it is null and not dangling.
        page = nullptr;
        window.reset();
        window = windowInLook(QStringLiteral("/mine"), theme, english);
        auto* mine = qobject_cast<MinePage*>(window->currentPage());
        ASSERT_NE(mine, nullptr);
        // The session's controller comes after the pages, as the main window makes it.
        if (!ControllerRegistry::instance().find<MainLogic>()) {
            // Made only when none is registered, so a later `showPage` does not replace a session
            // still running. The wait covers the user and both assets, which come in after
            // construction.
            auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
            ASSERT_TRUE(waitUntil([&] {
                const MainState& s = main->state();
                return s.user.userId.has_value() && s.hkdAsset && s.cnhAsset;
            }));
        }
        window->showCentred(QSize(1280, 800));
        page = mine->findChild<CapitalFlowPage*>();
        ASSERT_NE(page, nullptr);
        // The request count runs over the whole test, so in a second call its half of the
        // condition already holds and the rows are what is waited for. A first load that returned
        // no rows would time out here.
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kCashFlow) > 0 && !page->logic().state().modelList.empty(); }));
        drainEvents();
    }

    // Uses EXPECT because gtest's fatal assertions need a function returning void. A missing
    // widget is reported by name, and the caller gets null.
    template <class T>
    T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTableView* table() const { return child<QTableView>("capital_flow_table"); }

    // Reads the model's own column order, which is also the numbering that `cellText` and
    // `cellColour` use.
    QStringList heads() const
    {
        QStringList out;
        QAbstractItemModel* m = table()->model();
        for (int c = 0; c < m->columnCount(); ++c)
            out.append(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        return out;
    }

    QString cellText(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    // A cell whose model gives no foreground yields a default brush, which is black, so it does
    // not pass for one of the status colours.
    QColor cellColour(int row, int column) const
    {
        return table()->model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    }

    // Picks the type at `position` through the picker and presses "查询" for the last 30 days.
    void queryType(int position)
    {
        CapitalFlowLogic& logic = page->logic();
        // Thirty days apart is the widest range the controller accepts. Setting it sends nothing;
        // the request goes out with the press on the query button.
        logic.updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
        QTest::mouseClick(child<QPushButton>("capital_flow_type"), Qt::LeftButton);
        drainEvents();
        auto* options = window->findChild<FlowOptionPage*>();
        ASSERT_NE(options, nullptr);
        QListWidgetItem* item = options->item(position);
        // The rectangle of an item is in viewport coordinates and changes with scrolling, so the
        // entry is brought into view before its centre is taken. The click goes to the viewport
        // because that is the widget of an item view that receives the mouse.
        options->scrollToItem(item);
        QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualItemRect(item).center());
        // The choice reaches the controller on a later turn of the event loop, so both the new
        // index and the closed picker are waited for.
        ASSERT_TRUE(waitUntil([&] { return logic.state().flowIndex == position && !logic.state().dropDown; }));
        drainEvents();
        EXPECT_FALSE(PopToastManager::instance().isShown());
        // `flowType` changes with the pick, `tableType` only once the reply is read, so their
        // becoming equal marks the reply. The type picked must therefore differ from the one on
        // show; otherwise the wait would end at once.
        const QString type = logic.state().flowType;
        QTest::mouseClick(child<QPushButton>("capital_flow_query"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return logic.state().tableType == type; }));
        drainEvents();
    }

    std::unique_ptr<AppWindow> window;
    // Belongs to `window` and dies with it.
    CapitalFlowPage* page = nullptr;
};

// Column numbers hold only for the layout on show: the status is column 5 of the eight for
// deposits, but column 3 of the six for withdrawals. Moving a `queryType` call means changing the
// indices after it.
TEST_F(CapitalFlowViewTest, TheThreeLayoutsWithTheirColours)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    EXPECT_EQ(page->height(), CapitalFlowPage::kHeight);
    const CapitalFlowState& s = page->logic().state();
    EXPECT_EQ(child<QPushButton>("capital_flow_type")->text(), QStringLiteral("入金记录"));
    EXPECT_EQ(child<QPushButton>("capital_flow_date")->text(), s.startDate + QStringLiteral("-") + s.endDate);
    EXPECT_EQ(heads(), (QStringList{"发起币种", "发起金额", "到账币种", "到账金额", "类型", "状态", "发起时间", "审核时间"}));
    // The seeded deposit of three days ago is being credited: blue.
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_EQ(cellText(0, 3), QStringLiteral("120,000.00"));
    EXPECT_EQ(cellText(0, 5), QStringLiteral("入账中"));
    EXPECT_EQ(cellColour(0, 5), QColor(0xFF2992E4));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_deposit_dark_zh"));

    // Withdrawals in the other layout; the one waiting for review is amber.
    ASSERT_NO_FATAL_FAILURE(queryType(1));
    // The key "币种2" reads "币种" in the table of texts.
    EXPECT_EQ(heads(), (QStringList{"币种", "金额", "类型", "状态", "发起时间", "备注"}));
    ASSERT_GE(table()->model()->rowCount(), 1);
    EXPECT_EQ(cellText(0, 1), QStringLiteral("12,000.00"));
    EXPECT_EQ(cellText(0, 3), QStringLiteral("待审核"));
    EXPECT_EQ(cellColour(0, 3), QColor(0xFFFCBD31));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_withdrawal_dark_zh"));

    // Profit and loss: red gains, green losses.
    ASSERT_NO_FATAL_FAILURE(queryType(3));
    // The sign in the text decides which colour is expected; an amount with neither sign is not
    // checked.
    for (int r = 0; r < table()->model()->rowCount(); ++r) {
        const QString money = cellText(r, 1);
        if (money.startsWith(QLatin1Char('+'))) {
            EXPECT_EQ(cellColour(r, 1), QColor(0xFFFB5B51)) << money.toStdString();
        } else if (money.startsWith(QLatin1Char('-'))) {
            EXPECT_EQ(cellColour(r, 1), QColor(0xFF27BB81)) << money.toStdString();
        }
    }
    saveScreenshot(window.get(), QStringLiteral("capital_flow_profit_dark_zh"));

    // Exchanges in their own layout.
    ASSERT_NO_FATAL_FAILURE(queryType(9));
    EXPECT_EQ(heads(), (QStringList{"换出币种", "换出金额", "换入币种", "换入金额", "备注", "状态", "申请时间", "审核时间"}));
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_EQ(cellText(0, 1), QStringLiteral("10,912.00"));
    EXPECT_EQ(cellText(0, 2), QStringLiteral("CNH"));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_exchange_dark_zh"));

    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    // Exchanges were shown last, yet the deposit heads are back: the new window's tab begins with
    // its own first load.
    EXPECT_EQ(heads(), (QStringList{"From Currency", "From Amount", "Receiving Currency", "Received Amount", "Type",
                                    "Status", "Initiated", "Review Time"}));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_deposit_light_en"));
    ASSERT_NO_FATAL_FAILURE(queryType(4));
    EXPECT_EQ(heads().at(0), QStringLiteral("Currency"));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_transfer_light_en"));
    ASSERT_NO_FATAL_FAILURE(queryType(9));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_exchange_light_en"));
}

// The route is replaced before the page opens, because the first load is what brings these rows.
// The handler ignores the request, so every query of this route gets the same nine.
TEST_F(CapitalFlowViewTest, EveryStatusInItsColour)
{
    // A deposit list with every status text the table knows, and one it does not.
    server->addRestRoute(kCashFlow, [](const HttpRequest&) {
        QJsonArray rows;
        int i = 0;
        for (const char* status : {"成功", "入账中", "失败", "拒绝", "处理中", "待审核", "登记", "审核中", "已撤销"}) {
            // `i` is raised inside the amount, and a braced list is evaluated left to right, so
            // the target amount sees the new value. The first row has i = 1 and 1000.5, shown as
            // 1,000.50; the third has i = 3, and 3 % 3 = 0 leaves its target amount empty, shown
            // as 0.00.
            rows.append(QJsonObject{{"statusStr", status}, {"currency", "HKD"}, {"money", QString::number(1000 * ++i + 0.5)},
                                    {"targetCurrency", "HKD"}, {"targetMoney", i % 3 ? QString::number(1000 * i) : QString()},
                                    {"typestr", "入金"}, {"createDate", "2026-12-10 10:30:00"}, {"checkdate", "2026-12-11 09:00:00"}});
        }
        return DevServer::ok(rows);
    });
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    // The currency cell has no status colour, so it gives the theme's ordinary text colour without
    // naming it.
    const QColor normal = cellColour(0, 0);
    // In the order of the statuses above: ordinary, blue, two red, four amber, and ordinary for
    // the unknown one. A status added there needs its colour here.
    const QList<QColor> expected{normal, QColor(0xFF2992E4), QColor(0xFFFB5B51), QColor(0xFFFB5B51), QColor(0xFFFCBD31),
                                 QColor(0xFFFCBD31), QColor(0xFFFCBD31), QColor(0xFFFCBD31), normal};
    ASSERT_EQ(table()->model()->rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(cellColour(r, 5), expected.at(r)) << cellText(r, 5).toStdString();
    EXPECT_EQ(cellText(0, 1), QStringLiteral("1,000.50"));
    EXPECT_EQ(cellText(2, 3), QStringLiteral("0.00"));  // a deposit without an arrived amount
    saveScreenshot(window.get(), QStringLiteral("capital_flow_statuses_dark_zh"));
    // In English the server words its statuses in English, which the colour table does not know.
    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    EXPECT_EQ(cellText(0, 5), QStringLiteral("Succeeded"));
    EXPECT_EQ(cellText(1, 5), QStringLiteral("Crediting"));
    EXPECT_EQ(cellColour(0, 5), cellColour(0, 0));
    // This row is the telling one: it was blue in Chinese and is now ordinary, so the colour
    // follows the status text. The first row would be ordinary either way.
    EXPECT_EQ(cellColour(1, 5), cellColour(0, 0));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_statuses_light_en"));
}

TEST_F(CapitalFlowViewTest, TheTypePickerOfAnInstitution)
{
    ASSERT_NO_FATAL_FAILURE(startSession(1));
    ASSERT_NO_FATAL_FAILURE(showPage());
    QTest::mouseClick(child<QPushButton>("capital_flow_type"), Qt::LeftButton);
    drainEvents();
    ASSERT_TRUE(PopToastManager::instance().isShown());
    auto* options = window->findChild<FlowOptionPage*>();
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->count(), 11);
    EXPECT_EQ(options->item(9)->text(), QStringLiteral("机构内转记录"));
    EXPECT_EQ(options->size(), QSize(FlowOptionPage::kWidth, FlowOptionPage::kHeight));
    // Under the type box, at its left edge.
    const QPoint box = child<QPushButton>("capital_flow_type")->mapTo(window.get(), QPoint(0, 0));
    // Both corners are mapped to the window, so the check holds whatever parents the two widgets
    // have. The list begins 26 pixels below the top of the box.
    EXPECT_EQ(options->mapTo(window.get(), QPoint(0, 0)), box + QPoint(0, 26));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_picker_dark_zh"));
    // A tap outside closes it without a choice.
    QTest::mouseClick(PopToastManager::instance().currentLayer(), Qt::LeftButton, {}, QPoint(5, 5));
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShown());
    EXPECT_FALSE(page->logic().state().dropDown);
    EXPECT_EQ(page->logic().state().flowIndex, 0);
    // Also shows that the picker opens again after being dismissed. For an institution position 9
    // is the internal transfer, and exchanges move to 10.
    ASSERT_NO_FATAL_FAILURE(queryType(9));
    EXPECT_EQ(page->logic().state().tableType, QStringLiteral("机构内转记录"));
    // Column 5 holds the two accounts here, where the deposit layout has its status.
    EXPECT_EQ(cellText(0, 5), QStringLiteral("转出账户：88001，转入账户：88002"));
    EXPECT_EQ(cellText(0, 1), QStringLiteral("-20,000.00"));
    saveScreenshot(window.get(), QStringLiteral("capital_flow_organ_transfer_dark_zh"));
}

TEST_F(CapitalFlowViewTest, TheDateRangePicker)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    QTest::mouseClick(child<QPushButton>("capital_flow_date"), Qt::LeftButton);
    drainEvents();
    auto* dialog = window->findChild<DateRangeDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(DateRangeDialog::kWidth, DateRangeDialog::kHeight));
    // The picker's limits follow the market's day, which can differ from the computer's.
    const QDate today = MarketClock::calendarDay();
    EXPECT_EQ(dialog->range(), (DateRange{today.addDays(-7), today}));
    EXPECT_EQ(dialog->findChild<QCalendarWidget*>()->maximumDate(), today);
    // For a today of 2025-03-15 this is 2024-03-01.
    EXPECT_EQ(dialog->findChild<QCalendarWidget*>()->minimumDate(), QDate(today.year() - 1, today.month(), 1));
    // A first tap starts a range, a second one earlier starts it there, a later one ends it;
    // days after today cannot be picked.
    dialog->pick(today.addDays(-20));
    EXPECT_EQ(dialog->range(), (DateRange{today.addDays(-20), today.addDays(-20)}));
    // From -20 to -20, this earlier tap restarts the range at -25, the tap on tomorrow is ignored,
    // and -2 ends it. That is 23 days, within the limit of 30, so confirming brings no toast.
    dialog->pick(today.addDays(-25));
    dialog->pick(today.addDays(1));
    dialog->pick(today.addDays(-2));
    EXPECT_EQ(dialog->range(), (DateRange{today.addDays(-25), today.addDays(-2)}));
    EXPECT_EQ(child<QLabel>("date_range_headline")->text(),
              DateRange::text(today.addDays(-25)) + QStringLiteral(" - ") + DateRange::text(today.addDays(-2)));
    saveScreenshot(dialog, QStringLiteral("date_range_dark_zh"));
    QTest::mouseClick(child<QPushButton>("date_range_confirm"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->logic().state().startDate == DateRange::text(today.addDays(-25)); }));
    EXPECT_EQ(page->logic().state().endDate, DateRange::text(today.addDays(-2)));
    EXPECT_TRUE(overlay.toasts.isEmpty());

    // Cancelled: nothing changes. In English and light.
    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    QTest::mouseClick(child<QPushButton>("capital_flow_date"), Qt::LeftButton);
    drainEvents();
    dialog = window->findChild<DateRangeDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QPushButton>("date_range_cancel")->text(), QStringLiteral("Cancel"));
    saveScreenshot(dialog, QStringLiteral("date_range_light_en"));
    const QString start = page->logic().state().startDate;
    QTest::mouseClick(child<QPushButton>("date_range_cancel"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->logic().state().startDate, start);
}

TEST_F(CapitalFlowViewTest, TheStatementsDialogSendsARow)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    QTest::mouseClick(child<QPushButton>("account_statement"), Qt::LeftButton);
    drainEvents();
    auto* dialog = window->findChild<MineStatementPage*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !dialog->logic().state().modelList.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(dialog->size(), QSize(MineStatementPage::kWidth, MineStatementPage::kHeight));
    const MineStatementState& s = dialog->logic().state();
    // Spaces surround the dash here, unlike on the tab's date button.
    EXPECT_EQ(child<QPushButton>("statement_date")->text(), s.startDate + QStringLiteral(" - ") + s.endDate);
    // The note's height depends on the language: 30 in Chinese, 50 in English, as checked at the
    // end.
    EXPECT_EQ(child<QLabel>("statement_note")->height(), 30);
    EXPECT_EQ(child<QWidget>("statement_list_line")->height(), 1);
    auto* list = dialog->findChild<StatementListPage*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->table()->model()->rowCount(), s.modelList.size());
    saveScreenshot(dialog, QStringLiteral("statement_dark_zh"));

    // Sending is an area within the table row, not a child button, so it is clicked by its place
    // in the viewport.
    QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, list->sendRect(0).center());
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("结单已发送至您的邮箱")});
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/sendBill")), 1);

    // A range without statements: no line above the empty list.
    dialog->logic().updateTime({QDate::currentDate().addDays(-400), QDate::currentDate().addDays(-380)});
    // Unlike on the tab, a new range loads by itself here; no query button is pressed.
    ASSERT_TRUE(waitUntil([&] { return dialog->logic().state().modelList.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(child<QWidget>("statement_list_line")->height(), 0);
    QTest::mouseClick(child<QWidget>("statement_title")->findChildren<QAbstractButton*>().value(0), Qt::LeftButton);
    drainEvents();
    // An object given to `deleteLater` goes only when its DeferredDelete event is delivered, so
    // these are sent explicitly before checking that the dialog and its controller are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<MineStatementPage*>(), nullptr);
    EXPECT_EQ(ControllerRegistry::instance().find<MineStatementLogic>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    QTest::mouseClick(child<QPushButton>("account_statement"), Qt::LeftButton);
    drainEvents();
    // The earlier dialog has been destroyed, so the pointer is looked up afresh in the new window.
    dialog = window->findChild<MineStatementPage*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !dialog->logic().state().modelList.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(child<QLabel>("statement_note")->height(), 50);
    saveScreenshot(dialog, QStringLiteral("statement_light_en"));
}

}  // namespace capital_flow_view_test
}  // namespace
