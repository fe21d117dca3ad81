// The trade screen's limit-order forms on a started app against the devserver: what the rules
// fill, the rules asked only for a chosen stock, the confirmation and an accepted sell over the
// real trading socket, and the sellable quantity recounted after a positions reload.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonArray>
#include <QStringList>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "pages/main/signed_in_user.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/form_keys.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {

const QString kRules = QStringLiteral("ZadovodAvuVUD/trade/queryMinChange");

class TradeNewLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
        signInDemo();
        SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return main->state().hkdAsset.has_value() && !main->state().positionList.isEmpty(); }));
        buy = ControllerRegistry::instance().put(std::make_unique<TradeNewBuyLogic>());
        sell = ControllerRegistry::instance().put(std::make_unique<TradeNewSellLogic>());
        drainEvents();
    }
    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    static bool loaded(const LimitFormLogic& logic, const StockRef& stock)
    {
        return logic.form().stockCodeText == stock->name && logic.form().changeModel.has_value();
    }

    // A held Hong Kong stock that the trading server quotes, priced at its bid.
    StockRef heldStock()
    {
        TradeServer* trade = TradeServer::of(*server);
        for (const StockPositionInfo& position : main->state().positionList.positions()) {
            const StockRef stock = StockUniverse::current().stock(position.innerCode);
            if (stock && stock->type == 1 && position.availableCount > 0 && trade->quoteOf(stock->id)) {
                stock->lastPrice = trade->quoteOf(stock->id)->bid;
                return stock;
            }
        }
        ADD_FAILURE() << "no held Hong Kong stock";
        return nullptr;
    }

    MainLogic* main = nullptr;
    TradeNewBuyLogic* buy = nullptr;
    TradeNewSellLogic* sell = nullptr;
};

TEST_F(TradeNewLogicTest, RulesFillTheBuyFormAndTheConfirmationGroupsTheQuantity)
{
    const StockRef stock = heldStock();
    // The form's own snapshot answers with no rows, so the form fills from the stock as prepared
    // here whichever of its two replies comes first.
    server->addQuoteRoute(QStringLiteral("HqQueryApi/GetTick"), [](const HttpRequest&) {
        return DevServer::json({{"code", "0"}, {"msg", "success"}, {"count", 0}, {"data", QJsonArray{}}});
    });
    QStringList announced;
    QObject context;
    QObject::connect(buy, &TradeNewBuyLogic::stockChosen, &context, [&](const QString& code) { announced.append(code); });
    buy->clickStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*buy, stock); }));
    const TradeNewBuyState& s = buy->state();
    // A stock handed in by the trade screen is not announced back to it.
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(s.changeModel->minValue));
    EXPECT_EQ(s.tradePriceText, QString::number(stock->lastPrice, 'f', 3));
    EXPECT_EQ(s.triggerPriceText, s.tradePriceText);
    EXPECT_DOUBLE_EQ(s.marginPercent, s.changeModel->rate * 100);
    EXPECT_EQ(s.canBuyCount, BuyingPower::canBuyCount(main->state().hkdAsset->fycash, *s.changeModel, s.tradePriceText,
                                                      s.digitInt, s.exchangeRate));
    // The rival prices are the first two asks (or the last price twice) at the stock's decimals.
    const bool twoAsks = stock->quote().askPrices.size() >= 2;
    EXPECT_DOUBLE_EQ(s.rivalPrice1, AppTool::doubleToDouble(twoAsks ? stock->quote().askPrices[0] : stock->lastPrice, 3));

    // An emptied price ties up nothing and keeps the buying power.
    const qint64 power = s.canBuyCount;
    buy->priceChange(QString());
    EXPECT_EQ(s.marginMoney, 0);
    EXPECT_EQ(s.canBuyCount, power);

    // The trade screen's buy confirmation groups the quantity, as the sell side does.
    buy->priceChange(s.triggerPriceText);
    buy->numberChange(QStringLiteral("1000"));
    EXPECT_EQ(buy->orderModel().bankName, QStringLiteral("1,000") + Translator::tr(QStringLiteral("股")));

    // A pick in the form's own search is announced for the chart.
    buy->getStockData(stock->innerCode);
    EXPECT_EQ(announced, QStringList{stock->innerCode});
}

TEST_F(TradeNewLogicTest, WithoutAStockNoRulesAreAskedAndEveryCheckAsksForOne)
{
    const int asked = server->requestCount(kRules);
    publish(EventPositionRefreshRate{});
    publish(EventPositionRefreshOver{});
    drainEvents();
    EXPECT_EQ(server->requestCount(kRules), asked);
    EXPECT_FALSE(buy->state().changeModel.has_value());
    EXPECT_FALSE(sell->state().changeModel.has_value());
    overlay.toasts.clear();
    buy->placeOrder();
    sell->switchPartIndex(0);
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请选择股票"), QStringLiteral("请选择股票")}));
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    // Enter in the search field with no suggestions only moves the focus to the order kind.
    EXPECT_EQ(buy->keyDown(FormFocus::Code, Qt::Key_Return), FormFocus::Type);
    EXPECT_FALSE(buy->state().stockInfo);
}

TEST_F(TradeNewLogicTest, AnAcceptedSellClearsTheFormAndAPositionsReloadRecountsWhatMayBeSold)
{
    SocketManager& socket = SocketManager::getInstance();
    socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
    socket.connect();
    ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
    const StockRef stock = heldStock();
    sell->clickStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*sell, stock); }));
    const TradeNewSellState& s = sell->state();
    const qint64 available = s.availableCount;
    ASSERT_GT(available, 0);
    EXPECT_EQ(s.tradeNumText, AppTool::formatMoney(BuyingPower::startingSellQuantity(available, *s.changeModel)));
    const int ordersBefore = int(TradeServer::of(*server)->orders().size());

    navigator.dialogAnswers.insert(QString::fromLatin1(TradeConfirmRoute::id), true);
    sell->placeOrder();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_FALSE(TradeConfirmRoute::isBuy(navigator.dialogs[0].argument));
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托请求成功")); }));
    ASSERT_EQ(int(TradeServer::of(*server)->orders().size()), ordersBefore + 1);
    EXPECT_EQ(TradeServer::of(*server)->orders().last().orderdirection(), 2);
    // Cleared: the sellable quantity reads 0 until the positions come again; the stock stays.
    EXPECT_TRUE(s.tradeNumText.isEmpty());
    EXPECT_TRUE(s.tradePriceText.isEmpty());
    EXPECT_EQ(s.availableCount, 0);
    EXPECT_EQ(s.stockInfo, stock);

    // A positions reload asks for the rules again and recounts without touching the fields.
    sell->numberChange(QStringLiteral("100"));
    const int asked = server->requestCount(kRules);
    publish(EventPositionRefreshOver{});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kRules) == asked + 1 && s.availableCount > 0; }));
    EXPECT_EQ(s.tradeNumText, QStringLiteral("100"));
    EXPECT_TRUE(s.tradePriceText.isEmpty());
}

}  // namespace
