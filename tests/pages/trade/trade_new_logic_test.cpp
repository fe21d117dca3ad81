// The trade screen's limit-order forms on a started app against the devserver: what the rules
// fill, the rules asked only for a chosen stock, the confirmation and an accepted sell over the
// real trading socket, and the sellable quantity recounted after a positions reload.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTime>

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/form_keys.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "support/held_market_clock.h"
#include "support/late_quotes.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_new_logic_test {

const QString kRules = QStringLiteral("ZadovodAvuVUD/trade/queryMinChange");
const QString kHolding = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
const QString kAddWatch = QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity");
const QString kConfirm = QString::fromLatin1(TradeConfirmRoute::id);
const QString kSuccess = QStringLiteral("委托请求成功");

class TradeNewLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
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

    // The n-th held Hong Kong stock that the trading server quotes, priced at its bid.
    StockRef heldStock(int n = 0)
    {
        TradeServer* trade = TradeServer::of(*server);
        for (const StockPositionInfo& position : main->state().positionList.positions()) {
            const StockRef stock = StockUniverse::current().stock(position.innerCode);
            if (stock && stock->type == 1 && position.availableCount > 0 && trade->quoteOf(stock->id) && n-- == 0) {
                stock->lastPrice = trade->quoteOf(stock->id)->bid;
                return stock;
            }
        }
        ADD_FAILURE() << "no held Hong Kong stock";
        return nullptr;
    }

    void connectSocket()
    {
        SocketManager& socket = SocketManager::getInstance();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        socket.connect();
        ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
    }

    // The forms' snapshots answer with no rows, so a form fills from the stock as prepared here
    // whichever of its two replies comes first.
    void quietSnapshots()
    {
        server->addQuoteRoute(QStringLiteral("HqQueryApi/GetTick"), [](const HttpRequest&) {
            return DevServer::json({{"code", "0"}, {"msg", "success"}, {"count", 0}, {"data", QJsonArray{}}});
        });
    }

    // The account's rules with `changes` written over them, as another server might send them.
    void rewriteRules(const QJsonObject& changes)
    {
        const DevServer::Route original = *server->restRoute(kRules);
        server->addRestRoute(kRules, [original, changes](const HttpRequest& r) {
            HttpResponse answer = original(r);
            QJsonObject envelope = QJsonDocument::fromJson(answer.body).object();
            QJsonObject data = envelope.value(QStringLiteral("data")).toObject();
            for (auto it = changes.begin(); it != changes.end(); ++it)
                data.insert(it.key(), it.value());
            envelope.insert(QStringLiteral("data"), data);
            answer.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
            return answer;
        });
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
    // One lot of 00001, the first Hong Kong stock the demo holds: 200 shares.
    ASSERT_EQ(stock->innerCode, QStringLiteral("00001"));
    EXPECT_EQ(s.tradeNumText, QStringLiteral("200"));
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
    EXPECT_EQ(buy->orderModel().bankName, QStringLiteral("1,000股"));
    // English keeps a space before its unit.
    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    EXPECT_EQ(buy->orderModel().bankName, QStringLiteral("1,000 Shares"));
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));

    // A pick in the form's own search is announced for the chart.
    buy->getStockData(stock->innerCode);
    EXPECT_EQ(announced, QStringList{stock->innerCode});
}

// The form's stock shows the quote of the clock's trading day with the newest stamp: a wild one
// never becomes the price a user sees before ordering.
TEST_F(TradeNewLogicTest, ALateWildOrOlderQuoteChangesNoFormFigure)
{
    const HeldMarketClock held(HeldMarketClock::awayDay(), QTime(10, 30));
    const StockRef stock = heldStock();
    quietSnapshots();
    buy->clickStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*buy, stock); }));
    double shown = buy->form().stockInfo->lastPrice;
    for (const LateQuotes::Case& c : LateQuotes::cases()) {
        SCOPED_TRACE(c.what);
        publish(LateQuotes::quote(stock->innerCode, c));
        drainEvents();
        if (c.taken)
            shown = c.price;
        EXPECT_EQ(buy->form().stockInfo->lastPrice, shown);
    }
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
    // One lot, not the 2,000 shares of 00001 held.
    ASSERT_EQ(stock->innerCode, QStringLiteral("00001"));
    EXPECT_EQ(available, 2000);
    EXPECT_EQ(s.tradeNumText, QStringLiteral("200"));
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

TEST_F(TradeNewLogicTest, OnlyAPriceAndQuantityTheOrderCarriesAsConfirmedGoOut)
{
    connectSocket();
    quietSnapshots();
    // Rules whose most (5e9 shares) lies beyond what the order record carries, and a margin so
    // small that the buying power reaches it: only the record's own limit is left to refuse.
    rewriteRules({{"maxvalue", 5000000000LL}, {"maxNum", 1000000000000000LL}, {"marginRate", 0.000000001},
                  {"handsnum", 100}, {"minValue", 100}});
    const StockRef stock = heldStock();
    buy->clickStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*buy, stock); }));
    const TradeNewBuyState& s = buy->state();
    ASSERT_EQ(s.digitInt, 3);
    const QString price = s.tradePriceText;
    const auto notice = [](const char* key, QStringList args = {}) {
        return TradeNotice{QString::fromUtf8(key), std::move(args)}.text();
    };
    const QString badPrice = notice("交易价格无效");
    const QString tooMany = notice("最高委托x股", {QStringLiteral("2147483647")});
    struct Case {
        QString price;  // as it stands in the field: typed, pasted or set from data
        QString quantity;
        QString toast;
    };
    const Case cases[] = {
        {QStringLiteral("-10.000"), QStringLiteral("100"), badPrice},
        {QStringLiteral("1a.b2"), QStringLiteral("100"), badPrice},
        {QStringLiteral("1e3"), QStringLiteral("100"), badPrice},
        {QStringLiteral("nan"), QStringLiteral("100"), badPrice},
        {price + QStringLiteral("1"), QStringLiteral("100"), badPrice},  // a fourth decimal
        {QStringLiteral("0.000"), QStringLiteral("100"), notice("交易价格不能为0")},
        {QString(), QStringLiteral("100"), notice("请输入交易价格")},
        {price, QString(), notice("请输入交易数量")},
        {price, QStringLiteral("3000000000"), tooMany},
        {price, QStringLiteral("4294967400"), tooMany},
        {price, QStringLiteral("5000000100"), notice("最高委托x股", {QStringLiteral("5000000000")})},
    };
    const int ordersBefore = int(TradeServer::of(*server)->orders().size());
    navigator.dialogAnswers.insert(kConfirm, true);
    for (const Case& c : cases) {
        buy->priceChange(c.price);
        buy->numberChange(c.quantity);
        overlay.toasts.clear();
        buy->placeOrder();
        EXPECT_EQ(overlay.toasts, QStringList{c.toast}) << c.price.toStdString() << " x " << c.quantity.toStdString();
        EXPECT_TRUE(navigator.dialogs.isEmpty()) << c.price.toStdString() << " x " << c.quantity.toStdString();
        navigator.dialogs.clear();
    }
    drainEvents();
    EXPECT_EQ(int(TradeServer::of(*server)->orders().size()), ordersBefore);

    // What passes goes out exactly as the confirmation showed it.
    buy->priceChange(price);
    buy->numberChange(QStringLiteral("2147483600"));
    buy->placeOrder();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    const TradeOrderModel shown = TradeConfirmRoute::order(navigator.dialogs[0].argument);
    EXPECT_EQ(shown.bankAccount, price);
    EXPECT_EQ(shown.bankName, QStringLiteral("2,147,483,600") + Translator::tr(QStringLiteral("股")));
    ASSERT_TRUE(waitUntil([&] { return int(TradeServer::of(*server)->orders().size()) == ordersBefore + 1; }));
    const auto& sent = TradeServer::of(*server)->orders().last();
    EXPECT_EQ(sent.stockid(), stock->id);
    EXPECT_EQ(sent.orderqty(), 2147483600);
    EXPECT_EQ(MinChangeModel::toMicros(sent.orderprice()), MinChangeModel::toMicros(price.toDouble()));
}

TEST_F(TradeNewLogicTest, AStockChosenWhileThePositionsReloadIsShownAndSoldWithItsOwnFigures)
{
    connectSocket();
    quietSnapshots();
    const StockRef first = heldStock(0);
    const StockRef second = heldStock(1);
    ASSERT_NE(first->lastPrice, second->lastPrice);
    sell->clickStock(first->innerCode);
    ASSERT_TRUE(waitUntil([&] { return loaded(*sell, first); }));
    const TradeNewSellState& s = sell->state();

    // A fill set a positions reload going; its reply is held back, and the rules of the stock
    // the user picks meanwhile come later still, after the reload's own recount.
    const int asked = server->requestCount(kRules);
    server->injectFault(kHolding, DevServer::Fault{DevServer::FaultKind::Delay, {}, {}, 1, 300});
    main->getPositionList();
    server->injectFault(kRules, DevServer::Fault{DevServer::FaultKind::Delay, {}, {}, 1, 900});
    sell->clickStock(second->innerCode);
    // Until its rules come, nothing of the stock before stands under the new code.
    EXPECT_TRUE(s.tradePriceText.isEmpty());
    EXPECT_TRUE(s.tradeNumText.isEmpty());
    EXPECT_FALSE(s.changeModel.has_value());
    EXPECT_EQ(s.stockCodeText, second->name);
    overlay.toasts.clear();
    sell->placeOrder();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请选择股票")});
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kRules) == asked + 2; }));

    ASSERT_TRUE(waitUntil([&] { return s.tradePriceText == QString::number(second->lastPrice, 'f', 3); }, 3000))
        << s.tradePriceText.toStdString() << " | " << QString::number(second->lastPrice, 'f', 3).toStdString() << " | "
        << s.stockCodeText.toStdString() << " | " << s.changeModel.has_value() << " | " << s.tradeNumText.toStdString();
    EXPECT_EQ(s.stockCodeText, second->name);
    ASSERT_TRUE(s.changeModel.has_value());
    // One lot of 00016 (200 shares) of the 400 that may be sold, not the first stock's figures.
    ASSERT_EQ(second->innerCode, QStringLiteral("00016"));
    EXPECT_EQ(s.availableCount, 400);
    EXPECT_EQ(s.tradeNumText, QStringLiteral("200"));

    const int ordersBefore = int(TradeServer::of(*server)->orders().size());
    navigator.dialogAnswers.insert(kConfirm, true);
    sell->placeOrder();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    const TradeOrderModel shown = TradeConfirmRoute::order(navigator.dialogs[0].argument);
    EXPECT_EQ(shown.bankUser, second->code);
    EXPECT_EQ(shown.bankAccount, QString::number(second->lastPrice, 'f', 3));
    ASSERT_TRUE(waitUntil([&] { return int(TradeServer::of(*server)->orders().size()) == ordersBefore + 1; }));
    const auto& sent = TradeServer::of(*server)->orders().last();
    EXPECT_EQ(sent.stockid(), second->id);
    EXPECT_EQ(MinChangeModel::toMicros(sent.orderprice()), MinChangeModel::toMicros(second->lastPrice));
}

TEST_F(TradeNewLogicTest, AnOrderPutsOnlyAMissingStockOnTheWatchListAndReloadsIt)
{
    connectSocket();
    quietSnapshots();
    rewriteRules({{"marginRate", 0.000001}});
    auto* watch = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
    watch->getOptionalList();
    ASSERT_TRUE(waitUntil([watch] { return watch->loadsAnswered() > 0; }));
    TradeServer* trade = TradeServer::of(*server);
    StockRef listed;
    StockRef missing;
    for (const StockRef& stock : StockUniverse::current().stockListMaps.values()) {
        if (stock->type != 1 || !trade->quoteOf(stock->id))
            continue;
        StockRef& slot = watch->isOptional(stock->innerCode) ? listed : missing;
        if (!slot) {
            stock->lastPrice = trade->quoteOf(stock->id)->ask;
            slot = stock;
        }
    }
    ASSERT_TRUE(listed && missing);
    navigator.dialogAnswers.insert(kConfirm, true);
    const auto order = [&](const StockRef& stock) {
        const int accepted = int(overlay.toasts.count(kSuccess));
        buy->clickStock(stock->innerCode);
        ASSERT_TRUE(waitUntil([&] { return loaded(*buy, stock); }));
        buy->placeOrder();
        ASSERT_TRUE(waitUntil([&] { return overlay.toasts.count(kSuccess) == accepted + 1; }));
        drainEvents();
    };
    server->clearRequests();
    ASSERT_NO_FATAL_FAILURE(order(listed));
    EXPECT_EQ(server->requestCount(kAddWatch), 0);

    const int loads = watch->loadsAnswered();
    ASSERT_NO_FATAL_FAILURE(order(missing));
    EXPECT_TRUE(waitUntil([&] { return server->requestCount(kAddWatch) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return watch->loadsAnswered() > loads; }));
    EXPECT_TRUE(watch->isOptional(missing->innerCode));
}

}  // namespace trade_new_logic_test
}  // namespace
