// The quick-order dialog opened by id above the main window, over real logic against the
// devserver: the opener's stock in both forms, closing in any way and opening again, and the
// screenshots in both themes.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/quick_order_route.h"
#include "pages/trade/order_view_fixture.h"
#include "pages/trade/quick_new_trade/quick_new_buy_logic.h"
#include "pages/trade/quick_new_trade/quick_new_buy_view.h"
#include "pages/trade/quick_new_trade/quick_new_sell_logic.h"
#include "pages/trade/quick_new_trade/quick_new_sell_view.h"
#include "pages/trade/quick_new_trade/quick_new_trade_view.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "support/screenshot.h"
#include "trade_server.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/trade_confirm_buy_sell.h"

namespace {
namespace quick_order_view_test {

// Drives the quick-order dialog through the real main window and checks widget text and logic
// state side by side. A test picks a stock with hkStock, packs it with QuickOrderRoute::argument
// and calls open, which returns the page once it is visible and the buy form has its rules; from
// there it types, clicks or calls the logic, and waits before checking what arrives later. The buy
// form is there from the start, while sellPage() stays null until switchSeg(1). Toasts pile up in
// the fixture's overlay during a test, so SetUp empties the list after start-up.
class QuickOrderView : public OrderViewTest {
protected:
    void SetUp() override
    {
        OrderViewTest::SetUp();
        // A fatal failure in the base SetUp only ends that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        drainEvents();
        overlay.toasts.clear();
    }

    // The n-th Hong Kong stock of the universe, priced as the stock page shows it.
    static StockRef hkStock(int n)
    {
        for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
            // The && short-circuits, so n counts down on Hong Kong stocks alone: with n = 1 the
            // first match lowers it to 0 and the second match is returned.
            if (stock->type == 1 && n-- == 0) {
                if (stock->lastPrice == 0)
                    stock->lastPrice = 10.0;
                return stock;
            }
        }
        // Reached when the universe holds n or fewer such stocks. ADD_FAILURE records the failure
        // without ending the test, so null goes back to the caller.
        ADD_FAILURE() << "no Hong Kong stock";
        return nullptr;
    }

    // Opens the dialog by id, as the stock page's "下单" does, and waits for the buy form's rules.
    QuickNewTradePage* open(const QVariant& argument, bool waitForRules = true)
    {
        appWindow->showDialog(QString::fromLatin1(QuickOrderRoute::id), argument, appWindow.get(), {});
        QuickNewTradePage* page = nullptr;
        // The page is looked up afresh on each poll, since it may appear only after showDialog has
        // returned. ASSERT_ macros need a void function, so this one uses EXPECT_ and callers
        // assert on the pointer.
        EXPECT_TRUE(waitUntil([&] {
            page = appWindow->findChild<QuickNewTradePage*>();
            return page && page->isVisible();
        }));
        if (page && waitForRules) {
            EXPECT_TRUE(waitUntil([page] { return page->buyPage()->logic().state().changeModel.has_value(); }));
        }
        drainEvents();
        return page;
    }

    static QLineEdit* field(QWidget* form, const char* name)
    {
        // Both forms use the same object names, so the form passed in decides whose field is
        // found.
        auto* found = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

};

TEST_F(QuickOrderView, BothFormsStartWithTheOpenersStock)
{
    pairing(false);
    const StockRef opener = hkStock(0);
    const StockRef other = hkStock(1);
    QuickNewTradePage* page = open(QuickOrderRoute::argument(*opener));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(600, 491));
    QuickNewBuyPage* buy = page->buyPage();
    EXPECT_TRUE(field(buy, "quick_search")->text().startsWith(opener->name));
    // Three decimals, so a stock priced 10.0 must read "10.000".
    EXPECT_EQ(field(buy, "quick_price")->text(), QString::number(opener->lastPrice, 'f', 3));
    EXPECT_FALSE(field(buy, "quick_number")->text().isEmpty());
    saveScreenshot(page, QStringLiteral("quick_order_buy_dark_zh"));

    // Another stock in the buy form does not change what the sell form starts with.
    buy->logic().getStockData(other->innerCode);
    // The buy form must really hold the other stock before the switch; otherwise the sell form
    // could show the opener's stock just because nothing had changed yet.
    ASSERT_TRUE(waitUntil([&] { return buy->logic().state().stockCodeText == other->name; }));
    EXPECT_EQ(page->sellPage(), nullptr);
    page->logic().switchSeg(1);
    ASSERT_TRUE(waitUntil([&] { return page->sellPage() && page->sellPage()->isVisible(); }));
    QuickNewSellPage* sell = page->sellPage();
    // The sell form has its own logic, which gets its rules separately from the buy form's.
    ASSERT_TRUE(waitUntil([&] { return sell->logic().state().changeModel.has_value(); }));
    drainEvents();
    EXPECT_EQ(sell->logic().state().stockInfo->innerCode, opener->innerCode);
    EXPECT_TRUE(field(sell, "quick_search")->text().startsWith(opener->name));
    saveScreenshot(page, QStringLiteral("quick_order_sell_dark_zh"));

    // Typing in the price field reaches the logic.
    QLineEdit* price = field(sell, "quick_price");
    // The starting price has to go first, or the typed keys would be added to it.
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12.5"));
    EXPECT_EQ(sell->logic().state().tradePriceText, QStringLiteral("12.5"));
}

TEST_F(QuickOrderView, ClosingInAnyWayLetsTheFormsGoAndTheNextOpeningIsFresh)
{
    const StockRef first = hkStock(0);
    const StockRef second = hkStock(1);
    // QPointer turns null when the page is destroyed, so the wait below proves deletion and not
    // mere hiding.
    QPointer<QuickNewTradePage> page = open(QuickOrderRoute::argument(*first));
    ASSERT_FALSE(page.isNull());
    page->buyPage()->logic().numberChange(QStringLiteral("12345"));
    page->logic().switchSeg(1);
    // The sell form has to exist before closing, or finding no QuickNewSellLogic afterwards would
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return page->sellPage() != nullptr; }));
    drainEvents();

    // As the main window's F6 does: the modal route closes, not through the close button.
    appWindow->closeModalRoute();
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    drainEvents();
    // The registry outlives the page, so the page being gone does not by itself show that its
    // controllers went too.
    EXPECT_EQ(ControllerRegistry::instance().find<QuickNewTradeLogic>(), nullptr);
    EXPECT_EQ(ControllerRegistry::instance().find<QuickNewBuyLogic>(), nullptr);
    EXPECT_EQ(ControllerRegistry::instance().find<QuickNewSellLogic>(), nullptr);

    page = open(QuickOrderRoute::argument(*second));
    ASSERT_FALSE(page.isNull());
    const QuickNewBuyState& s = page->buyPage()->logic().state();
    EXPECT_EQ(page->logic().state().index, 0);
    EXPECT_EQ(page->sellPage(), nullptr);
    EXPECT_EQ(s.stockInfo->innerCode, second->innerCode);
    // The 12345 entered before closing would read "12,345" here if it had survived.
    EXPECT_NE(s.tradeNumText, QStringLiteral("12,345"));
    EXPECT_TRUE(field(page->buyPage(), "quick_search")->text().startsWith(second->name));
}

TEST_F(QuickOrderView, FromTheBottomBarTheFormIsEmptyAndAsksForAStock)
{
    pairing(true);
    // Without a stock there are no rules to wait for, hence the false.
    QuickNewTradePage* page = open(QVariant(), false);
    ASSERT_NE(page, nullptr);
    drainEvents();
    QuickNewBuyPage* buy = page->buyPage();
    EXPECT_TRUE(field(buy, "quick_search")->text().isEmpty());
    EXPECT_TRUE(field(buy, "quick_price")->text().isEmpty());
    QTest::mouseClick(buy->findChild<QPushButton*>(QStringLiteral("quick_order_button")), Qt::LeftButton);
    QTest::mouseClick(buy->findChild<QWidget*>(QStringLiteral("quick_part_all")), Qt::LeftButton);
    drainEvents();
    // The whole list is compared: one toast from the order button, one from the part button, and
    // no others.
    EXPECT_EQ(overlay.toasts, (QStringList{Translator::tr(QStringLiteral("请选择股票")),
                                           Translator::tr(QStringLiteral("请选择股票"))}));
    saveScreenshot(page, QStringLiteral("quick_order_empty_light_en"));

    // And with a stock, in light and English.
    appWindow->closeModalRoute();
    // Lets the closed dialog go before open searches by type, which could otherwise find the old
    // page.
    drainEvents();
    page = open(QuickOrderRoute::argument(*hkStock(0)));
    ASSERT_NE(page, nullptr);
    saveScreenshot(page, QStringLiteral("quick_order_buy_light_en"));
}

TEST_F(QuickOrderView, KeysWalkTheFormAndStepItsFields)
{
    const StockRef stock = hkStock(0);
    QuickNewTradePage* page = open(QuickOrderRoute::argument(*stock));
    ASSERT_NE(page, nullptr);
    QuickNewBuyPage* buy = page->buyPage();
    // A reference to the live state, so the checks after each key press read the new values
    // without fetching it again.
    const QuickNewBuyState& s = buy->logic().state();
    const qint64 hand = s.changeModel->handsNum;

    // Up in the quantity field adds one hand.
    QLineEdit* number = field(buy, "quick_number");
    // toLongLong does not accept group separators: "1,000" would give 0, so the commas go first.
    const qint64 before = QString(number->text()).remove(QLatin1Char(',')).toLongLong();
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_EQ(QString(s.tradeNumText).remove(QLatin1Char(',')).toLongLong(), before + hand);

    // Tab from the quantity field lands on "全部" and takes all; then "1/2", "1/3", "1/4".
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(s.partIndex, 0);
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(BuyingPower::quickQuantity(s.canBuyCount, 0, hand)));
    for (int i = 1; i < 4; ++i) {
        // Each Tab moves the focus on, so the next one must go to the widget that now has it;
        // three rounds end on part index 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(s.partIndex, i);
    }
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("quick_part_quarter"));
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(BuyingPower::quickQuantity(s.canBuyCount, 3, hand)));
}

TEST_F(QuickOrderView, AnOrderFromTheStockPagesOpeningReachesTheTradingServer)
{
    connectSocket();
    if (HasFatalFailure())
        return;
    TradeServer* trade = TradeServer::of(*server);
    StockRef stock;
    for (const StockRef& s : StockUniverse::current().stockListMaps.values()) {
        // The stock must be one the trading server quotes, because its bid is read below.
        if (s->type == 1 && trade->quoteOf(s->id)) {
            stock = s;
            break;
        }
    }
    ASSERT_NE(stock, nullptr);
    // Set before opening, because the form takes its starting price from lastPrice.
    stock->lastPrice = trade->quoteOf(stock->id)->bid;
    QuickNewTradePage* page = open(QuickOrderRoute::argument(*stock));
    ASSERT_NE(page, nullptr);
    QuickNewBuyPage* buy = page->buyPage();
    // Kept now because the form is empty once the order has gone through.
    const QString quantity = field(buy, "quick_number")->text();
    const int ordersBefore = int(trade->orders().size());

    QTest::mouseClick(buy->findChild<QPushButton*>(QStringLiteral("quick_order_button")), Qt::LeftButton);
    TradeConfirm* confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        confirm = appWindow->findChild<TradeConfirm*>();
        return confirm && confirm->isVisible();
    }));
    // The confirmation shows the quantity without separators, so a field reading "1,000" must
    // match a label starting with "1000".
    EXPECT_TRUE(confirm->findChild<QLabel*>(QStringLiteral("confirm_quantity"))->text().startsWith(QString(quantity).remove(QLatin1Char(','))));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirm_ok")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托请求成功")); }));
    // Fatal on a mismatch, so last() below is read only when exactly one order was added.
    ASSERT_EQ(int(trade->orders().size()), ordersBefore + 1);
    EXPECT_EQ(trade->orders().last().stockid(), stock->id);
    EXPECT_EQ(trade->orders().last().orderdirection(), 1);
    // The dialog stays open with the form cleared and the stock kept.
    drainEvents();
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(field(buy, "quick_number")->text().isEmpty());
    EXPECT_TRUE(field(buy, "quick_price")->text().isEmpty());
    EXPECT_TRUE(field(buy, "quick_search")->text().startsWith(stock->name));
    // The socket manager is a singleton that outlives the fixture, so its state is reset before
    // the next test.
    SocketManager::getInstance().resetForTest();
}

}  // namespace quick_order_view_test
}  // namespace
