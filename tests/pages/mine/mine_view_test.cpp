// The account page over real controllers against the devserver: the panel of a personal and of
// an institution customer, the money buttons, the tabs and the two information dialogs, with
// screenshots in both themes.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "common/app_tool.h"
#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/open_account.h"
#include "common/stock_universe.h"
#include "dev_accounts.h"
#include "pages/finance/finance_record_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_view.h"
#include "pages/main/side_navigation_view.h"
#include "pages/mine/account/account_operations.h"
#include "pages/mine/account/my_account_logic.h"
#include "pages/mine/account/today_rate_logic.h"
#include "pages/mine/capital_flow_logic.h"
#include "pages/mine/mine_logic.h"
#include "pages/mine/mine_view.h"
#include "router/app_window.h"
#include "support/reach_check.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/button_switch_item.h"
#include "widgets/button_switch_page.h"
#include "widgets/keep_alive_page.h"
#include "widgets/ob_icon_button.h"
#include "widgets/route_dialog.h"

namespace {
namespace mine_view_test {

// RateDialogTest puts its own replies on this path with answerRates; the plain MineViewTest cases
// leave the route as the devserver has it.
const QString kRatePath = QStringLiteral("ZadovodAvuVUD/trade/queryRate");

// The whole rows of `table` a user sees in `top`: its viewport as far as the widgets that hold it
// show it, by the table's row height.
int rowsInSight(const QTableView* table, const QWidget* top)
{
    // The viewport, not the table, is measured, so the header row does not count. Its rectangle is
    // moved into the coordinates of `top` and cut by each ancestor in turn, because a table can
    // keep its full size while a parent shows only part of it.
    const QWidget* viewport = table->viewport();
    QRect shown(viewport->mapTo(top, QPoint(0, 0)), viewport->size());
    for (const QWidget* w = viewport->parentWidget(); w && w != top; w = w->parentWidget())
        shown &= QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    // The loop stops before `top`, so the bounds of `top` itself are applied here.
    shown &= top->rect();
    // Integer division drops a row that is cut off: 100 visible pixels at 32 a row count as 3. A
    // viewport that lies wholly outside one of its holders leaves an empty rectangle and counts as
    // 0.
    return shown.isEmpty() ? 0 : shown.height() / table->verticalHeader()->defaultSectionSize();
}

// Fixture for the account page. A test calls startSession first, which prepares the devserver's
// user and the stored sign-in, and then showPage, which builds the window on top of them. showPage
// may be called again to see the same session in another theme and language.
class MineViewTest : public StartedViewTest {
protected:
    // The window and its page go before the base class takes down what they run on. The locale is
    // set through a static call and so outlasts the fixture; it goes back to Chinese so that a
    // test that ended in English does not pass its language on.
    void TearDown() override
    {
        page = nullptr;
        window.reset();
        StartedViewTest::TearDown();
        MQManager::getInstance().close();
        Translator::setLocale(QLocale(QLocale::Chinese, QLocale::China));
    }

    // Signs the demo user in as a customer of `organUserType`; trade-account status 1 signed in,
    // 2 not signed in, 0 no trade account. The session's controller comes with the first window,
    // after its pages, as the main window makes it.
    void startSession(qint64 organUserType, qint64 tradeStatus = 1)
    {
        // The customer type belongs to the devserver's account, the trade status to the locally
        // stored sign-in. Both must be in place before showPage, since the page and MainLogic
        // start from them.
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = organUserType;
        SignedInUser::storeDemo();
        SignedInUser::editTradeAccount([tradeStatus](DBUserTradeAccount& a) { a.status = tradeStatus; });
        // Kept for showPage, which has to know whether asset records are to be waited for.
        m_tradeStatus = tradeStatus;
    }

    // The program's window with the account page as its content, in `theme` (1 light, 2 dark)
    // and language.
    void showPage(int theme = 2, bool english = false)
    {
        // `page` points into the window, so it is cleared before the window is destroyed and never
        // refers to a deleted page, even if building the next one fails.
        page = nullptr;
        window.reset();
        window = windowInLook(QStringLiteral("/mine"), theme, english);
        page = qobject_cast<MinePage*>(window->currentPage());
        ASSERT_NE(page, nullptr);
        // Only the first call makes MainLogic and waits for it. A later call finds it still in the
        // registry with its data loaded, so the new window shows the same session. With trade
        // status 1 the wait covers both asset records; with 0 or 2 it asks for the user id alone,
        // because waiting for assets there could run into the timeout.
        if (!mainLogic) {
            mainLogic = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
            ASSERT_TRUE(waitUntil([&] {
                const MainState& s = mainLogic->state();
                return s.user.userId.has_value() && (m_tradeStatus != 1 || (s.hkdAsset && s.cnhAsset));
            }));
        }
        window->showCentred(QSize(1280, 800));
        drainEvents();
    }

    // Looks below `page` only, so dialogs have to be searched for from the window instead. A
    // missing name is reported with EXPECT because gtest's fatal assertions need a function that
    // returns void.
    template <class T>
    T* child(const char* name) const
    {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* name) const { return child<QLabel>(name)->text(); }

    // Owned by ControllerRegistry, not by the fixture. It stays null in tests that open "/main",
    // where the controller is reached through MainPage::logic().
    MainLogic* mainLogic = nullptr;
    qint64 m_tradeStatus = 1;
    // Owns the widget tree that `page` points into; replacing the window makes every widget
    // pointer taken from it stale.
    std::unique_ptr<AppWindow> window;
    MinePage* page = nullptr;
};

TEST_F(MineViewTest, APersonalCustomerSeesTheFiguresAndMayDepositButNotTransfer)
{
    // A fatal assertion inside a helper only leaves that helper. This wrapper ends the test as
    // well, so that nothing below works on a page that was not built.
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    const MainState& s = mainLogic->state();
    ASSERT_TRUE(s.hkdAsset && s.cnhAsset);

    EXPECT_EQ(text("account_name"), DevAccounts::kDemoRealName);
    EXPECT_EQ(text("account_user_id"), QStringLiteral("鸥巴号: %1").arg(DevAccounts::kDemoUserId));
    EXPECT_EQ(text("account_number"), QStringLiteral("证券账号: ") + DevAccounts::kDemoAccount);
    EXPECT_FALSE(child<QLabel>("account_not_signed_in")->isVisible());
    EXPECT_TRUE(child<OBIconButton>("account_refresh")->isVisible());
    // The total counts CNH at the seeded selling rate 1.0802.
    const double total = s.hkdAsset->currentCash + s.cnhAsset->currentCash * 1.0802;
    // With 1,000 HKD and 500 CNH, for example, the line would read 1,000 + 500 x 1.0802 = 1,540.10
    // HKD.
    EXPECT_EQ(text("account_total"), QStringLiteral("账号当前本金：") + AppTool::formatMoney(total, 2) + QStringLiteral(" HKD"));
    // In these object names the first number picks the currency, 0 for HKD and 1 for CNH, and the
    // second the figure within that grid.
    EXPECT_EQ(text("account_value_0_0"), AppTool::formatMoney(s.hkdAsset->currentCash, 2));
    EXPECT_EQ(text("account_value_1_0"), AppTool::formatMoney(s.cnhAsset->currentCash, 2));
    EXPECT_EQ(text("account_label_0_0"), QStringLiteral("当前本金"));
    EXPECT_EQ(child<QLabel>("account_label_0_0")->toolTip(), QStringLiteral("等同净资产"));

    // Every control of the row, the transfer dimmed.
    EXPECT_TRUE(child<QPushButton>("account_fund_link")->isVisible());
    EXPECT_TRUE(child<OBIconButton>("account_today_rate")->isVisible());
    for (const char* name : {"account_deposit", "account_withdraw", "account_exchange", "account_statement"})
        EXPECT_TRUE(child<QPushButton>(name)->isEnabled()) << name;
    auto* transfer = child<QPushButton>("account_transfer");
    EXPECT_FALSE(transfer->isEnabled());
    EXPECT_EQ(transfer->height(), 26);

    // A dimmed button does nothing; an enabled one opens its dialog by id, and a closed dialog goes.
    {
        // Opened dialogs are recognised by their console lines, so the capture has to start before
        // the first click.
        ConsoleCapture console;
        // The transfer is tried twice. Qt gives a disabled button no click, so the direct call to
        // operate() is what shows that the controller refuses the operation by itself and does not
        // rely on the dimmed button.
        QTest::mouseClick(transfer, Qt::LeftButton);
        ControllerRegistry::instance().find<MyAccountLogic>()->operate(AccountOperations::Operation::Transfer);
        for (const char* name : {"account_deposit", "account_statement"}) {
            SCOPED_TRACE(name);
            QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
            drainEvents();
            ASSERT_EQ(window->findChildren<RouteDialog*>().size(), 1);
            // The closed dialog must be gone before the next pass, which expects to find exactly
            // one RouteDialog under the window.
            window->findChild<RouteDialog*>()->reject();
            drainEvents();
            ASSERT_TRUE(waitUntil([&] { return window->findChildren<RouteDialog*>().isEmpty(); }));
        }
        EXPECT_TRUE(console.lines().contains(QStringLiteral("dialog: deposit_list")));
        EXPECT_TRUE(console.lines().contains(QStringLiteral("dialog: statement")));
        EXPECT_FALSE(console.all().contains(QStringLiteral("inner_transfer")));
    }
    EXPECT_EQ(window->findChildren<RouteDialog*>().size(), 0);
    EXPECT_FALSE(child<QPushButton>("account_banner")->isVisible());

    // The refresh reloads the assets under the loading indicator.
    const int loadings = overlay.loadingShows;
    QTest::mouseClick(child<OBIconButton>("account_refresh"), Qt::LeftButton);
    // Checked straight after the click without running the event loop, so the indicator has to
    // appear in the click itself and not only when the reply arrives.
    EXPECT_EQ(overlay.loadingShows, loadings + 1);
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    drainEvents();
    saveScreenshot(window.get(), QStringLiteral("mine_personal_dark_zh"));

    // Builds a new window in the light theme and English; the assets are still held by MainLogic.
    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    EXPECT_EQ(text("account_label_0_1"), QStringLiteral("Available Principal"));
    // Chosen by key: the net-deposit explanation has no English words and shows as written.
    EXPECT_EQ(child<QLabel>("account_label_0_1")->toolTip(), QStringLiteral("Current principal - maintenance margin"));
    EXPECT_EQ(child<QLabel>("account_label_1_9")->toolTip(), QStringLiteral("总入金-总出金"));
    // Two lines in the taller English button, clear of its frame.
    EXPECT_EQ(child<QPushButton>("account_transfer")->text(), QStringLiteral("Internal\nTransfer"));
    // The check covers the whole window, and the filter keeps only the entries that name this
    // button.
    const QStringList touching = textsOnLines(window.get()).filter(QStringLiteral("account_transfer"));
    EXPECT_TRUE(touching.isEmpty()) << qPrintable(touching.join(QLatin1Char('\n')));
    EXPECT_EQ(child<QPushButton>("account_deposit")->text(), QStringLiteral("Deposit"));
    saveScreenshot(window.get(), QStringLiteral("mine_personal_light_en"));
}

TEST_F(MineViewTest, AnInstitutionMayNeitherDepositNorWithdraw)
{
    // This customer's information is due for an update: the banner leads to its web page.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->annualState = 1;
    // startSession writes the customer type to the same devserver record and leaves annualState
    // alone, so the value set above is there when the page loads the user.
    ASSERT_NO_FATAL_FAILURE(startSession(1));
    ASSERT_NO_FATAL_FAILURE(showPage());
    auto* banner = child<QPushButton>("account_banner");
    ASSERT_TRUE(banner->isVisible());
    QTest::mouseClick(banner, Qt::LeftButton);
    // The whole list is compared, so the click must open this one address and open it once.
    EXPECT_EQ(platform.opened, QStringList{MyAccountLogic::infoUpdateUrl()});
    // Type 1 loses deposit, withdrawal and transfer. A personal customer, type 0, loses only the
    // transfer, and type -1 in the next test loses nothing.
    for (const char* name : {"account_deposit", "account_withdraw", "account_transfer"})
        EXPECT_FALSE(child<QPushButton>(name)->isEnabled()) << name;
    for (const char* name : {"account_exchange", "account_statement"})
        EXPECT_TRUE(child<QPushButton>(name)->isEnabled()) << name;
    saveScreenshot(window.get(), QStringLiteral("mine_institution_dark_zh"));
    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    // While the review is due, the English banner asks for the confirmation, not that it is done.
    const QLabel* bannerText = child<QPushButton>("account_banner")->findChild<QLabel*>();
    // The words sit in a label inside the button, so the button's own text() is not what is
    // compared.
    ASSERT_NE(bannerText, nullptr);
    EXPECT_EQ(bannerText->text(), QStringLiteral("Complete the information confirmation, click here to re-update the information"));
    saveScreenshot(window.get(), QStringLiteral("mine_institution_light_en"));
}

TEST_F(MineViewTest, AnInstitutionOfTheInnerKindMayTransfer)
{
    ASSERT_NO_FATAL_FAILURE(startSession(-1));
    ASSERT_NO_FATAL_FAILURE(showPage());
    for (const char* name : {"account_deposit", "account_withdraw", "account_exchange", "account_transfer", "account_statement"})
        EXPECT_TRUE(child<QPushButton>(name)->isEnabled()) << name;
}

TEST_F(MineViewTest, WithoutATradeSignInOnlyTheHeaderShows)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0, 2));
    ASSERT_NO_FATAL_FAILURE(showPage());
    // The login type is derived from the trade account: status 2 gives 1 here, and status 0 gives
    // 0 in the next test. The first keeps the header and hides the controls, the second swaps the
    // whole box for the opening card.
    EXPECT_EQ(mainLogic->state().loginType, 1);
    EXPECT_TRUE(child<QLabel>("account_not_signed_in")->isVisible());
    EXPECT_EQ(text("account_not_signed_in"), QStringLiteral(" (未登录)"));
    EXPECT_FALSE(child<OBIconButton>("account_refresh")->isVisible());
    EXPECT_FALSE(child<QPushButton>("account_fund_link")->isVisible());
    EXPECT_FALSE(child<OBIconButton>("account_today_rate")->isVisible());
    EXPECT_FALSE(child<QPushButton>("account_deposit")->isVisible());
    saveScreenshot(window.get(), QStringLiteral("mine_not_signed_in_dark_zh"));
}

TEST_F(MineViewTest, WithoutATradeAccountTheOpeningCardShows)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0, 0));
    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    EXPECT_EQ(mainLogic->state().loginType, 0);
    EXPECT_TRUE(child<QWidget>("account_no_account")->isVisible());
    EXPECT_FALSE(child<QWidget>("account_box")->isVisible());
    QTest::mouseClick(child<QPushButton>("account_open"), Qt::LeftButton);
    // value(0) yields an empty string when nothing was opened, so a click without effect fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(platform.opened.value(0), OpenAccount::openAccountUrl());
    // Grids without asset records show dashes.
    EXPECT_EQ(text("account_value_0_0"), QStringLiteral("--"));
    saveScreenshot(window.get(), QStringLiteral("mine_no_account_light_en"));
}

TEST_F(MineViewTest, OnlyTheTabBarChangesTheTabPage)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    auto* pages = child<QStackedWidget>("mine_pages");
    auto* tabs = child<ButtonSwitchPage>("mine_tabs");
    ASSERT_EQ(tabs->items().size(), 3);
    EXPECT_EQ(pages->currentIndex(), 0);
    // Remembered so that the pointer can be compared after leaving the tab and returning: an equal
    // pointer means the page was kept and not built anew.
    QWidget* bankCards = pages->widget(2);
    ASSERT_NE(qobject_cast<KeepAlivePage*>(bankCards), nullptr);

    QTest::mouseClick(tabs->items().at(2), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(pages->currentIndex(), 2);
    // The bar and the stack each hold an index; both are checked so that they cannot drift apart
    // unnoticed.
    EXPECT_EQ(tabs->options().selectedIndex, 2);
    // The selected tab again: nothing moves.
    QTest::mouseClick(tabs->items().at(2), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(pages->currentIndex(), 2);
    // Dragging and scrolling inside the band do not turn the page.
    QWidget* shown = pages->currentWidget();
    // A drag of 280 pixels to the left, long enough to count as a swipe if the band reacted to
    // one.
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(300, 40));
    QTest::mouseMove(shown, QPoint(20, 40));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(20, 40));
    // Qt counts 120 units for one notch of a common wheel, so -480 is four notches downwards.
    QWheelEvent wheel(QPointF(100, 40), shown->mapToGlobal(QPointF(100, 40)), QPoint(), QPoint(0, -480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and does not take ownership, which is why the event can live on
    // the stack.
    QApplication::sendEvent(shown, &wheel);
    drainEvents();
    EXPECT_EQ(pages->currentIndex(), 2);

    QTest::mouseClick(tabs->items().at(0), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(pages->currentIndex(), 0);
    QTest::mouseClick(tabs->items().at(2), Qt::LeftButton);
    drainEvents();
    // The same kept-alive page comes back.
    EXPECT_EQ(pages->currentWidget(), bankCards);
    EXPECT_EQ(ControllerRegistry::instance().find<MineLogic>()->state().listSelectedType, 2);
}

TEST_F(MineViewTest, TheRecordTabsStartOnlyWhenTheCustomerOpensThem)
{
    const QString cashFlow = QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow");
    const QString financeRecords = QStringLiteral("ZadovodAvuVUD/userApplyRecord/queryRecord");
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The program's main window, as the login window leaves it: the account page is built but
    // not shown.
    SignedInUser::storeDemoWithOpenTradeAccount();
    // This test builds the window itself instead of calling showPage, because the account page
    // must exist inside the main window without being shown. `page` is therefore set only further
    // down, and child() cannot be used before that.
    window = std::make_unique<AppWindow>();
    Navigator::install(window.get());
    window->pushRoute(QStringLiteral("/main"));
    window->showCentred(QSize(1280, 800));
    auto* main = qobject_cast<MainPage*>(window->currentPage());
    ASSERT_NE(main, nullptr);
    // The zero counts below mean something only after the start-up requests have had time to go
    // out; the arrival of both asset records marks that point.
    ASSERT_TRUE(waitUntil([&] { return main->logic().state().hkdAsset && main->logic().state().cnhAsset; }));
    drainEvents();
    EXPECT_EQ(server->requestCount(cashFlow), 0);
    EXPECT_EQ(server->requestCount(financeRecords), 0);
    // A null result shows that the tab's controller has not even been made, which is stricter than
    // finding that it sent nothing.
    EXPECT_EQ(registry.find<CapitalFlowLogic>(), nullptr);
    EXPECT_EQ(registry.find<FinanceRecordLogic>(), nullptr);

    // "Me" shows the account page on its first tab, the capital flow, which asks now.
    QTest::mouseClick(main->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_4")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(cashFlow) == 1; }));
    drainEvents();
    EXPECT_NE(registry.find<CapitalFlowLogic>(), nullptr);
    EXPECT_EQ(registry.find<FinanceRecordLogic>(), nullptr);
    EXPECT_EQ(server->requestCount(financeRecords), 0);
    page = main->findChild<MinePage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(child<QWidget>("capital_flow_table")->isVisible());

    // The financing records' tab asks when it is first opened; both stay built from then on.
    auto* tabs = child<ButtonSwitchPage>("mine_tabs");
    QTest::mouseClick(tabs->items().at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(financeRecords) == 1; }));
    drainEvents();
    EXPECT_NE(registry.find<FinanceRecordLogic>(), nullptr);
    // Leaves the records' tab and comes back. The counts below must stay at 1 each, so returning
    // to a built page neither rebuilds it nor asks again.
    QTest::mouseClick(tabs->items().at(0), Qt::LeftButton);
    QTest::mouseClick(tabs->items().at(1), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(server->requestCount(cashFlow), 1);
    EXPECT_EQ(server->requestCount(financeRecords), 1);
}

TEST_F(MineViewTest, TheUpperBandTakesThreeFifthsOfTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    // Three fifths of the 800 pixels that showPage gives the window; after the resize to 1000
    // pixels the same share is 600.
    EXPECT_EQ(child<QWidget>("mine_upper")->height(), 480);
    window->resize(1500, 1000);
    drainEvents();
    EXPECT_EQ(child<QWidget>("mine_upper")->height(), 600);
    EXPECT_EQ(child<QWidget>("FinanceApplyPage")->width(), 400);
}

TEST_F(MineViewTest, OnWindowsOf667PixelsEveryListShowsThreeRowsAndEveryControl)
{
    // The windows the program gives a 1280 by 720 display at 150 % and at 100 %.
    const struct {
        const char* tag;
        double scale;
        QSize window;
        int theme;
        bool english;
    } cases[] = {
        {"1216x667_dark_zh", 1.5, {1216, 667}, 2, false},
        {"1216x667_light_en", 1.5, {1216, 667}, 1, true},
        {"1126x667_light_zh", 1.0, {1126, 667}, 1, false},
        {"1126x667_dark_en", 1.0, {1126, 667}, 2, true},
    };
    // In the order of the tabs: index i selects both the tab to press and the table expected under
    // it.
    const char* const tables[] = {"capital_flow_table", "finance_record_table", "bank_card_table"};
    // With type -1 all five money buttons are enabled, as AnInstitutionOfTheInnerKindMayTransfer
    // shows.
    ASSERT_NO_FATAL_FAILURE(startSession(-1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The display has to be described before the window is built and shown. The same request
        // for 1280 by 800 then comes out as 1216 by 667 at scale 1.5 and as 1126 by 667 at scale
        // 1.0.
        platform.screenSize = QSize(1280, 720);
        platform.screenScale = c.scale;
        page = nullptr;
        window.reset();
        // Opened through "/main" and not "/mine", so that the side navigation takes its share of
        // the width as well.
        window = windowInLook(QStringLiteral("/main"), c.theme, c.english);
        window->showCentred(QSize(1280, 800));
        auto* main = qobject_cast<MainPage*>(window->currentPage());
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(waitUntil([&] { return window->size() == c.window; })) << window->width() << "x" << window->height();
        ASSERT_TRUE(waitUntil([&] { return main->logic().state().hkdAsset && main->logic().state().cnhAsset; }));
        QTest::mouseClick(main->rail()->findChild<QWidget*>(QStringLiteral("main_rail_item_4")), Qt::LeftButton);
        page = main->findChild<MinePage*>();
        ASSERT_NE(page, nullptr);
        auto* tabs = child<ButtonSwitchPage>("mine_tabs");
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(tabs->items().at(i), Qt::LeftButton);
            QTableView* table = nullptr;
            // The table is looked up again at each poll because a tab's content may be built only
            // after the click. findChild is used directly since child() would record a failure for
            // each poll that comes too early. Waiting for the loading indicator keeps it from
            // covering the controls that are checked next.
            ASSERT_TRUE(waitUntil([&] {
                table = page->findChild<QTableView*>(QString::fromLatin1(tables[i]));
                return table && table->isVisible() && !overlay.loading;
            })) << tables[i];
            drainEvents();
            EXPECT_GE(rowsInSight(table, window.get()), 3) << tables[i];
            // The panel above gave way, not its controls: each is pressed where it is drawn.
            const QStringList faults = unreachableControls(page);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
            // The names come out like mine_low_1216x667_dark_zh_tab0, one picture for each case
            // and tab.
            saveScreenshot(window.get(), QStringLiteral("mine_low_%1_tab%2").arg(QString::fromLatin1(c.tag)).arg(i));
        }
    }
}

// Adds scripted rate replies to the account page fixture, so that each test decides which rates
// exist and can count how often the dialog asks.
class RateDialogTest : public MineViewTest {
protected:
    // May be called again in the middle of a test to change the next reply. The rows are captured
    // by value because the handler runs after the caller's list is gone. An empty list still sends
    // a data array, only without entries.
    void answerRates(QList<std::pair<QString, QString>> rows)
    {
        server->addRestRoute(kRatePath, [this, rows](const HttpRequest&) {
            ++queries;
            QJsonArray data;
            for (const auto& [name, value] : rows)
                data.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
            return DevServer::json({{"code", "0"}, {"msg", "success"}, {"data", data}});
        });
    }

    // Presses the rate button and waits until the dialog shows the reply to its query.
    QWidget* openRates()
    {
        // Taken before the click, since the query may leave as soon as the dialog opens. The
        // controller is looked up afterwards because it exists only while the dialog does.
        const int before = queries;
        QTest::mouseClick(child<OBIconButton>("account_today_rate"), Qt::LeftButton);
        TodayRateLogic* logic = ControllerRegistry::instance().find<TodayRateLogic>();
        EXPECT_NE(logic, nullptr);
        if (!logic)
            return nullptr;
        bool shown = false;
        QObject::connect(logic, &BaseLogic::changed, logic, [&shown] { shown = true; });
        EXPECT_TRUE(waitUntil([&] { return shown; }));
        // The slot writes to the local `shown`; it must be disconnected before this function
        // returns, or a later change would write to a variable that no longer exists.
        QObject::disconnect(logic, &BaseLogic::changed, logic, nullptr);
        EXPECT_EQ(queries, before + 1);
        drainEvents();
        QWidget* dialog = window->findChild<QWidget*>(QStringLiteral("today_rate_dialog"));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    static QString value(QWidget* dialog, int row)
    {
        return dialog->findChild<QLabel*>(QStringLiteral("today_rate_value_%1").arg(row))->text();
    }

    // Counts the queries answered by the scripted route, not the clicks on the button.
    int queries = 0;
};

TEST_F(RateDialogTest, ShowsTheFirstOfTwinRatesAndZeroForAMissingOne)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    // The four cases in one reply. The sell rate comes twice and the first, 0.91, wins. The buy
    // rate is present but empty and shows 0.0. The CNY/CNH sell rate is absent and also shows 0.0.
    // The CNY/CNH buy rate 1.00125 appears with all its digits.
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "0.91"},
                 {"RATE_CNY_HKD_STOCK_SELL", "0.92"},
                 {"RATE_CNY_HKD_STOCK_BUY", ""},
                 {"RATE_CNY_CNH_STOCK_BUY", "1.00125"}});
    ASSERT_NO_FATAL_FAILURE(showPage());
    QWidget* dialog = openRates();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(value(dialog, 0), QStringLiteral("0.91"));
    EXPECT_EQ(value(dialog, 1), QStringLiteral("0.0"));
    EXPECT_EQ(value(dialog, 2), QStringLiteral("0.0"));
    EXPECT_EQ(value(dialog, 3), QStringLiteral("1.00125"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("today_rate_label_0"))->text(), QStringLiteral("CNY/HKD客户卖出汇率"));
    // The shared rate table must agree with the dialog on which twin counts.
    EXPECT_EQ(StockUniverse::current().rateMaps.value(QStringLiteral("RATE_CNY_HKD_STOCK_SELL")).value, QStringLiteral("0.91"));
    saveScreenshot(dialog, QStringLiteral("today_rate_dark_zh"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("today_rate_known")), Qt::LeftButton);
    // Closing also removes the controller from the registry, so the next opening starts with a new
    // one and a new query.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<QWidget*>(QStringLiteral("today_rate_dialog")); }));
    EXPECT_EQ(ControllerRegistry::instance().find<TodayRateLogic>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "1.0788"}, {"RATE_CNY_HKD_STOCK_BUY", "1.0912"},
                 {"RATE_CNY_CNH_STOCK_SELL", "0.9985"}, {"RATE_CNY_CNH_STOCK_BUY", "1.0015"}});
    // The old pointer went with the window that showPage replaced.
    dialog = openRates();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("today_rate_label_0"))->text(), QStringLiteral("CNY/HKDCustomer Sell rate"));
    saveScreenshot(dialog, QStringLiteral("today_rate_light_en"));
}

TEST_F(RateDialogTest, AClickOutsideClosesItAndEveryOpeningAsksAgain)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "1.0788"}});
    ASSERT_NO_FATAL_FAILURE(showPage());
    QWidget* dialog = openRates();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(value(dialog, 0), QStringLiteral("1.0788"));
    const int asked = queries;

    // The press lands on the page below; it closes the dialog and presses nothing there.
    ConsoleCapture console;
    // The button below is a live one that would open a dialog of its own. That the press was
    // swallowed is read from the console, which must not mention "exchange", and from the absence
    // of any RouteDialog.
    QTest::mouseClick(child<QPushButton>("account_exchange"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<QWidget*>(QStringLiteral("today_rate_dialog")); }));
    drainEvents();
    EXPECT_FALSE(console.all().contains(QStringLiteral("exchange")));
    EXPECT_EQ(ControllerRegistry::instance().find<TodayRateLogic>(), nullptr);
    EXPECT_EQ(window->findChildren<RouteDialog*>().size(), 0);

    // A different rate for the second opening: reading 1.0799 proves that the dialog shows the new
    // reply and not the remembered 1.0788.
    answerRates({{"RATE_CNY_HKD_STOCK_SELL", "1.0799"}});
    queries = asked;
    dialog = openRates();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(queries, asked + 1);
    EXPECT_EQ(value(dialog, 0), QStringLiteral("1.0799"));
}

TEST_F(RateDialogTest, AnEmptyReplyKeepsTheTotalAtTheKnownRate)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    answerRates({});
    ASSERT_NO_FATAL_FAILURE(showPage());
    // Read before the dialog asks, to be compared after the empty reply and an asset refresh.
    const QString before = text("account_total");
    QWidget* dialog = openRates();
    ASSERT_NE(dialog, nullptr);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(value(dialog, row), QStringLiteral("0.0")) << row;
    // The dialog falls back to 0.0 for its own rows, but the empty reply must not wipe the rate
    // already known. The total counts CNH at this rate, and the refresh below makes the page work
    // with it once more.
    EXPECT_EQ(StockUniverse::current().rateMaps.value(QStringLiteral("RATE_CNH_HKD_STOCK_SELL")).value, QStringLiteral("1.0802"));
    mainLogic->unitAssetRefresh();
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    drainEvents();
    EXPECT_EQ(text("account_total"), before);
}

TEST_F(RateDialogTest, TheFundExplanationReadsInEitherLanguageAndClosesByAClickOutside)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    ASSERT_NO_FATAL_FAILURE(showPage());
    // Draining the events is enough here: the dialog holds fixed explanations and the test waits
    // for no reply.
    QTest::mouseClick(child<QPushButton>("account_fund_link"), Qt::LeftButton);
    drainEvents();
    QWidget* dialog = window->findChild<QWidget*>(QStringLiteral("fund_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fund_label_9"))->text(), QStringLiteral("持仓盈亏(HKD)"));
    // The minus sign here is the full-width one, unlike the tooltip of account_label_1_9. They are
    // two separate texts, and only this one is expected in English further down, so the characters
    // must not be made alike.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fund_text_4"))->text(), QStringLiteral("总入金－总出金"));
    saveScreenshot(dialog, QStringLiteral("fund_explanation_dark_zh"));
    // The title lies on the page outside the dialog, so pressing it counts as a click outside.
    QTest::mouseClick(child<QLabel>("account_title"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<QWidget*>(QStringLiteral("fund_dialog")); }));

    ASSERT_NO_FATAL_FAILURE(showPage(1, true));
    QTest::mouseClick(child<QPushButton>("account_fund_link"), Qt::LeftButton);
    drainEvents();
    // Looked up again because the earlier dialog closed and its window was replaced.
    dialog = window->findChild<QWidget*>(QStringLiteral("fund_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fund_label_10"))->text(), QStringLiteral("Position P&L(CNH)"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fund_text_4"))->text(), QStringLiteral("Total deposits - total withdrawals"));
    saveScreenshot(dialog, QStringLiteral("fund_explanation_light_en"));
}

}  // namespace mine_view_test
}  // namespace
