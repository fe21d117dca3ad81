// The quick-order dialog's forms on a started app against the devserver: the stock they start
// with, the figures at the price in the field, stale replies, the confirmation and an order sent
// over the real trading socket.
#include <gtest/gtest.h>

#include <memory>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "dev_accounts.h"
#include "pages/main/main_logic.h"
#include "pages/trade/quick_new_trade/quick_new_buy_logic.h"
#include "pages/trade/quick_new_trade/quick_new_sell_logic.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace quick_order_logic_test {

// Runs the buy and sell logics without their pages: the tests call the logic directly and read its
// state, while toasts, dialogs and the loading mark are read from the overlay and navigator of the
// base fixture. Setup ends only when the HKD asset is there, because the buying power is worked
// out from its cash.
class QuickOrderLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset.has_value(); }));
    }
    void TearDown() override
    {
        // The socket manager is one instance for the whole process, so a connection made by one
        // test is reset here before the next test can meet it.
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    // The n-th Hong Kong stock that the trading server trades, priced as the stock page would
    // have shown it.
    StockRef hkStock(int n = 0)
    {
        // Only stocks that pass both checks are counted, so hkStock(0) and hkStock(1) give two
        // different tradable stocks. The ask is written through the shared reference into the
        // universe's own entry, which is why this must run before the form that is to show the
        // price is opened.
        TradeServer* trade = TradeServer::of(*server);
        for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
            if (stock->type != 1 || !trade->quoteOf(stock->id))
                continue;
            if (n-- == 0) {
                stock->lastPrice = trade->quoteOf(stock->id)->ask;
                return stock;
            }
        }
        ADD_FAILURE() << "no Hong Kong stock";
        return nullptr;
    }

    // The registry takes ownership and the returned pointer is only borrowed, so it must not be
    // deleted. onReady is called by hand after the logic is registered; the loads it starts are
    // still running on return, so callers wait with loaded() before they read figures.
    template <class Logic>
    Logic* open(const QString& code)
    {
        Logic* logic = ControllerRegistry::instance().put(std::make_unique<Logic>(code));
        logic->onReady();
        return logic;
    }

    // Rules and price are both needed before any figure can be compared: buying power, for one, is
    // computed from the two together. The text is empty again after a sent order, so this also
    // turns false then.
    static bool loaded(const LimitFormLogic& logic)
    {
        return logic.form().changeModel.has_value() && !logic.form().tradePriceText.isEmpty();
    }

    void connectSocket()
    {
        SocketManager& socket = SocketManager::getInstance();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        socket.connect();
        ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
    }

    // Borrowed from the registry, which owns it.
    MainLogic* main = nullptr;
};

TEST_F(QuickOrderLogicTest, BuyingPowerFollowsEveryPriceChange)
{
    const StockRef stock = hkStock();
    auto* buy = open<QuickNewBuyLogic>(stock->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    // A reference to the live state, not a snapshot: each later check through s sees what the last
    // call changed. The expected lambda reads it afresh as well, so it follows the price in the
    // field.
    const QuickNewBuyState& s = buy->state();
    const double cash = main->state().hkdAsset->fycash;
    const auto expected = [&] {
        return BuyingPower::canBuyCount(cash, *s.changeModel, s.tradePriceText, s.digitInt, s.exchangeRate);
    };
    EXPECT_EQ(s.stockCodeText, stock->name);
    // The last price the stock held when its rules came, with the market's three decimals (the
    // snapshot may move the stock's price afterwards without touching the field).
    EXPECT_GT(s.tradePriceText.toDouble(), 0);
    // The part after the point is counted, so a price such as 12.340 must keep its closing zero.
    EXPECT_EQ(s.tradePriceText.section(QLatin1Char('.'), 1).size(), 3);
    EXPECT_GT(s.canBuyCount, 0);
    EXPECT_EQ(s.canBuyCount, expected());
    // Copied out now, since s.canBuyCount itself changes with the next price.
    const qint64 atFirstPrice = s.canBuyCount;
    const QString firstPrice = s.tradePriceText;

    // Typing a price twice as high halves what the cash buys, and the check reads that figure.
    buy->priceChange(QString::number(firstPrice.toDouble() * 2, 'f', 3));
    EXPECT_EQ(s.canBuyCount, expected());
    EXPECT_LT(s.canBuyCount, atFirstPrice);
    // The stepper and a price of the order book recompute it too.
    buy->pricePlusOrReduce(true);
    EXPECT_EQ(s.canBuyCount, expected());
    buy->priceChange(firstPrice);
    // Back at the first price the figure must be the first one again, so nothing from the prices
    // in between may linger.
    EXPECT_EQ(s.canBuyCount, atFirstPrice);

    // "1/3" takes a third of the buying power in whole hands, and the margin follows it.
    buy->switchPartIndex(2);
    // The expected third is taken from the buying power at the restored first price, which the
    // part button itself does not change.
    const qint64 third = BuyingPower::quickQuantity(s.canBuyCount, 2, s.changeModel->handsNum);
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(third));
    EXPECT_EQ(s.partIndex, 2);
    EXPECT_DOUBLE_EQ(s.marginMoney, BuyingPower::marginMoney(s.tradeNumText, s.tradePriceText, s.exchangeRate,
                                                             s.marginPercent, s.digitInt));
}

TEST_F(QuickOrderLogicTest, WithoutAStockEveryCheckAsksForOne)
{
    auto* buy = open<QuickNewBuyLogic>(QString());
    drainEvents();
    buy->placeOrder();
    buy->switchPartIndex(0);
    // Comparing the whole list pins one toast to each of the two calls and rules out any further
    // one.
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请选择股票"), QStringLiteral("请选择股票")}));
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    EXPECT_EQ(buy->state().accountNo, DevAccounts::kDemoAccount);
}

TEST_F(QuickOrderLogicTest, SellFormStartsWithTheOpenersStock)
{
    const StockRef opener = hkStock(0);
    const StockRef other = hkStock(1);
    auto* buy = open<QuickNewBuyLogic>(opener->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    buy->getStockData(other->innerCode);
    // loaded() could still be true from the opener's stock, so the wait is for the other stock's
    // name. The buy form has then moved on while the sell form is opened with the opener's code,
    // which shows that the choice made in one form does not reach the other.
    ASSERT_TRUE(waitUntil([&] { return buy->state().stockCodeText == other->name; }));

    auto* sell = open<QuickNewSellLogic>(opener->innerCode);
    ASSERT_TRUE(waitUntil([sell] { return loaded(*sell); }));
    EXPECT_EQ(sell->state().stockInfo->innerCode, opener->innerCode);
    EXPECT_EQ(sell->state().stockCodeText, opener->name);
}

TEST_F(QuickOrderLogicTest, RepliesForAnEarlierStockAreDropped)
{
    const StockRef first = hkStock(0);
    const StockRef second = hkStock(1);
    // A marker price, set after both hkStock calls so that neither overwrites it with the ask. If
    // a reply for the first stock landed, the field would read 11.111, which the last check looks
    // for.
    first->lastPrice = 11.111;
    auto* buy = open<QuickNewBuyLogic>(QString());
    // Both loads are in flight at once; only the second stock's replies may land.
    buy->getStockData(first->innerCode);
    buy->getStockData(second->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    // Replies that are already waiting get handled here, after the second stock has loaded, so
    // that a late one for the first stock has its chance to do harm before the checks.
    drainEvents();
    EXPECT_EQ(buy->state().stockInfo->innerCode, second->innerCode);
    EXPECT_EQ(buy->state().stockCodeText, second->name);
    EXPECT_NE(buy->state().tradePriceText, QStringLiteral("11.111"));
}

TEST_F(QuickOrderLogicTest, ConfirmationShowsTheQuantityAsEachSideWritesIt)
{
    const StockRef stock = hkStock();
    auto* buy = open<QuickNewBuyLogic>(stock->innerCode);
    auto* sell = open<QuickNewSellLogic>(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*buy) && loaded(*sell); }));
    buy->numberChange(QStringLiteral("1000"));
    sell->numberChange(QStringLiteral("1000"));
    EXPECT_EQ(buy->state().tradeNumText, QStringLiteral("1,000"));
    const struct {
        const char* typed;
        // Everything but digits is dropped before the grouping: 1,2a3 becomes 123, while 12345
        // gains its comma. Input without a digit leaves an empty text, not a zero.
        const char* shown;
    } edits[] = {{"12345", "12,345"}, {"1,2a3", "123"}, {"abc", ""}, {"", ""}};
    for (const auto& e : edits) {
        sell->numberChange(QString::fromUtf8(e.typed));
        EXPECT_EQ(sell->state().tradeNumText, QString::fromUtf8(e.shown)) << e.typed;
    }
    // The last edit left the sell field empty, so the quantity is typed again before the two
    // confirmations are compared.
    sell->numberChange(QStringLiteral("1000"));
    EXPECT_EQ(buy->orderModel().bankName, QStringLiteral("1000股"));
    EXPECT_EQ(sell->orderModel().bankName, QStringLiteral("1,000股"));
    EXPECT_EQ(buy->orderModel().id, stock->name);
    EXPECT_EQ(buy->orderModel().bankUser, stock->code);
    // A Hong Kong dollar amount ends in a blank after the currency.
    EXPECT_TRUE(buy->orderModel().swiftCode.endsWith(QStringLiteral(" HKD ")));
}

TEST_F(QuickOrderLogicTest, RefusedOrderKeepsTheInput)
{
    const StockRef stock = hkStock();
    auto* buy = open<QuickNewBuyLogic>(stock->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    const QString price = buy->state().tradePriceText;
    // One hand more than the cash buys: with 800 to buy and hands of 100, 900 is asked for.
    const qint64 tooMany = buy->state().canBuyCount + buy->state().changeModel->handsNum;
    buy->numberChange(QString::number(tooMany));
    // Read back from the state and not taken from tooMany, because numberChange rewrites what was
    // typed with thousands separators.
    const QString typed = buy->state().tradeNumText;
    buy->placeOrder();
    ASSERT_EQ(overlay.toasts.size(), 1);
    // The refusal comes before the confirmation, so one toast and no dialog is the whole outcome.
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    EXPECT_EQ(buy->state().tradeNumText, typed);
    EXPECT_EQ(buy->state().tradePriceText, price);
}

TEST_F(QuickOrderLogicTest, ConfirmedOrderTravelsOverTheSocketAndClearsTheForm)
{
    connectSocket();
    const StockRef stock = hkStock();
    auto* buy = open<QuickNewBuyLogic>(stock->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    const QuickNewBuyState& s = buy->state();
    buy->numberChange(QString::number(s.changeModel->minValue));
    // The check below is on the growth of the server's list, so orders already in it do not
    // matter.
    const int ordersBefore = TradeServer::of(*server)->orders().size();

    // The answer must be in place before placeOrder, since the dialog is asked for during that
    // call and takes its reply from this map.
    navigator.dialogAnswers.insert(QString::fromLatin1(TradeConfirmRoute::id), true);
    buy->placeOrder();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_TRUE(TradeConfirmRoute::isBuy(navigator.dialogs[0].argument));
    // The order goes out over the socket and the reply comes back later, so the server's list and
    // the cleared form are read only after the success toast.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托请求成功")); }));
    EXPECT_FALSE(overlay.loading);
    ASSERT_EQ(TradeServer::of(*server)->orders().size(), ordersBefore + 1);
    const auto& sent = TradeServer::of(*server)->orders().last();
    EXPECT_EQ(sent.stockid(), stock->id);
    EXPECT_EQ(sent.orderdirection(), 1);
    EXPECT_EQ(sent.ordertype(), 5);
    EXPECT_EQ(sent.unitid(), DevAccounts::kDemoUserId);
    // Cleared, with the stock and its rules kept.
    EXPECT_TRUE(s.tradeNumText.isEmpty());
    EXPECT_TRUE(s.tradePriceText.isEmpty());
    // With no price in the field there is nothing to divide the cash by, so the figure is zero
    // until a price is typed.
    EXPECT_EQ(s.canBuyCount, 0);
    EXPECT_EQ(s.stockInfo->innerCode, stock->innerCode);
    // The buying power follows the price typed next; the margin ratio waits for the next rules.
    buy->priceChange(QString::number(stock->lastPrice, 'f', 3));
    EXPECT_GT(s.canBuyCount, 0);
    EXPECT_EQ(s.marginPercent, 0);
}

TEST_F(QuickOrderLogicTest, SellFormOffersTheHeldQuantity)
{
    ASSERT_TRUE(waitUntil([this] { return !main->state().positionList.isEmpty(); }));
    // A copy, so a later refresh of the position list cannot change the quantity the form is
    // compared with.
    const StockPositionInfo held = main->state().positionList.positions().first();
    StockRef stock = StockUniverse::current().stock(held.innerCode);
    ASSERT_NE(stock, nullptr);
    // This stock comes from the position and not from hkStock, so no ask has been written to it. A
    // price of zero is replaced before the form opens, to give it a price to start from.
    if (stock->lastPrice == 0)
        stock->lastPrice = 10.0;
    auto* sell = open<QuickNewSellLogic>(held.innerCode);
    ASSERT_TRUE(waitUntil([sell] { return loaded(*sell); }));
    const QuickNewSellState& s = sell->state();
    EXPECT_EQ(s.availableCount, BuyingPower::sellableCount(held.availableCount, s.changeModel->kynum));
    // Nothing has been typed yet: the sell form fills in a starting quantity by itself once the
    // rules are there, and the estimated amount must already match it.
    EXPECT_EQ(s.tradeNumText,
              AppTool::formatMoney(BuyingPower::startingSellQuantity(s.availableCount, *s.changeModel)));
    EXPECT_DOUBLE_EQ(s.estimateFounds, BuyingPower::estimateAmount(s.tradePriceText, s.tradeNumText, s.exchangeRate));

    sell->switchPartIndex(1);
    EXPECT_EQ(s.tradeNumText,
              AppTool::formatMoney(BuyingPower::quickQuantity(s.availableCount, 1, s.changeModel->handsNum)));
    // The part button has replaced the quantity, so the estimate must have been worked out again
    // from the new text.
    EXPECT_DOUBLE_EQ(s.estimateFounds, BuyingPower::estimateAmount(s.tradePriceText, s.tradeNumText, s.exchangeRate));
}

TEST_F(QuickOrderLogicTest, MarginRateNoticeLoadsTheRulesAgain)
{
    const StockRef stock = hkStock();
    auto* buy = open<QuickNewBuyLogic>(stock->innerCode);
    ASSERT_TRUE(waitUntil([buy] { return loaded(*buy); }));
    const QuickNewBuyState& s = buy->state();
    const qint64 power = s.canBuyCount;
    const double ratio = s.marginPercent;
    // Counted after the first load, so that the notice must account for exactly one more request.
    const int asked = server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/queryMinChange"));

    publish(EventPositionRefreshRate{});
    ASSERT_TRUE(waitUntil([&] {
        return server->requestCount(QStringLiteral("ZadovodAvuVUD/trade/queryMinChange")) == asked + 1;
    }));
    // The count only shows that the request reached the server, and its reply is applied later,
    // hence a second wait. With price and rules unchanged the reload must end at the same buying
    // power and margin ratio as before.
    ASSERT_TRUE(waitUntil([&] { return s.canBuyCount == power && s.marginPercent == ratio; }));
    EXPECT_EQ(s.stockInfo->innerCode, stock->innerCode);
}

}  // namespace quick_order_logic_test
}  // namespace
