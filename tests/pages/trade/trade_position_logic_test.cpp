// The positions tab's controller on a started app against the devserver, with positions served
// from a small fixture: filter and sort, the arrow keys, closing one position with the rules of
// its own stock, closing all over the real trading socket, and pushes that leave the user's
// focus and dialogs alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/get_fixed.h"
#include "common/stock_universe.h"
#include "live_prices.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_position/position_close.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "seed_trade.h"
#include "services/bean/order_rule_models.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/eventbus/main_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace trade_position_logic_test {

const QString kHoldingPath = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
const QString kRulesPath = QStringLiteral("ZadovodAvuVUD/trade/queryMinChange");
const QString kDialog = QString::fromLatin1(TradeDialogRoute::id);
const QString kOrderSent = QStringLiteral("委托请求成功");
const QString kAddWatchPath = QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity");

class TradePositionLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
        main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([this] { return !main->state().positionList.isEmpty(); }));
        logic = ControllerRegistry::instance().put(std::make_unique<TradePositionLogic>());
        QObject::connect(logic, &TradePositionLogic::stockChosen, &probe,
                         [this](const QString& code) { chosen.append(code); });
        drainEvents();
    }
    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
        MQManager::getInstance().close();
    }

    // The n-th stock of a market (1 Hong Kong, 2 United States, 3 mainland) that the trading
    // server takes orders on.
    StockRef stock(qint64 type, int n = 0)
    {
        TradeServer* trade = TradeServer::of(*server);
        for (const StockRef& s : StockUniverse::current().stockListMaps.values()) {
            if (s->type == type && trade->quoteOf(s->id) && n-- == 0)
                return s;
        }
        ADD_FAILURE() << "no stock of type " << type;
        return nullptr;
    }

    // The toasts a closing run can show, in the order shown. A request left over from the set-up
    // may still fail on a slow machine and toast its own message; that is none of the run's.
    QStringList closingToasts() const
    {
        static const QStringList kClosing = {kOrderSent, QStringLiteral("委托结果未知"), QStringLiteral("没有可平持仓"),
                                             QStringLiteral("证券代码不存在"), QStringLiteral("委托价格偏离市价过大")};
        QStringList shown;
        for (const QString& toast : overlay.toasts)
            if (kClosing.contains(toast))
                shown.append(toast);
        return shown;
    }

    static QJsonObject position(qint64 id, qint64 type, const QString& innerCode, const QString& code,
                                const QString& no, double price, qint64 available, int openType = 1)
    {
        const qint64 held = std::llabs(available);
        return {{"no", no},
                {"contractNo", code},
                {"contractName", QStringLiteral("名%1").arg(code)},
                {"openType", openType},
                {"openTypeStr", openType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
                {"currentPrice", price},
                {"rangeNum", 0},
                {"num", double(held)},
                {"currency", type == 3 ? QStringLiteral("CNY") : type == 2 ? QStringLiteral("USD") : QStringLiteral("HKD")},
                {"avgPrice", price * 0.95},
                {"holdCount", held},
                {"holdYk", 0},
                {"availableCount", available},
                {"marketCode", QStringLiteral("M")},
                {"totalValue", price * double(held)},
                {"stockId", id},
                {"type", type},
                {"innerCode", innerCode},
                {"beginCount", held},
                {"hkdTotalValue", price * double(held)},
                {"stockType", 1},
                {"marginRate", 0.3},
                {"lastprice", price},
                {"todaybuyvalue", 0}};
    }
    static QJsonObject position(const StockRef& s, const QString& no, double price, qint64 available,
                                int openType = 1)
    {
        return position(s->id, s->type, s->innerCode, s->code, no, price, available, openType);
    }

    // Serves `positions` as the account's and reloads the session's list with them. The trading
    // server quotes each stock at its position's current price, so closing orders meet a market
    // that agrees with the fixture (it refuses prices nine times away from it).
    void load(const QJsonArray& positions)
    {
        for (const QJsonValue& v : positions) {
            const QJsonObject p = v.toObject();
            server->livePrices().setPrice(p.value("innerCode").toString(), p.value("currentPrice").toDouble());
        }
        server->addRestRoute(kHoldingPath, [positions](const HttpRequest&) {
            return DevServer::ok(positions, QStringLiteral("success"));
        });
        const int before = server->requestCount(kHoldingPath);
        main->getPositionList();
        ASSERT_TRUE(waitUntil([&] {
            return server->requestCount(kHoldingPath) > before && main->state().positionList.size() == positions.size();
        }));
        drainEvents();
    }

    void connectSocket()
    {
        SocketManager& socket = SocketManager::getInstance();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        socket.connect();
        ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
    }

    // The order the account's own rules for `stockId` make of the session's position `code`.
    StockSocketOrderInfo expectedClose(const QString& code)
    {
        const StockPositionInfo* p = main->state().positionList.find(code);
        EXPECT_NE(p, nullptr);
        const auto rules = MinChangeModel::fromJson(server->tradeAccount().rules(p->stockId));
        EXPECT_TRUE(rules.has_value());
        return *PositionClose::order(*p, *rules, PrefKeys::userId.get());
    }

    QStringList shown() const { return logic->state().positionShowList; }

    MainLogic* main = nullptr;
    TradePositionLogic* logic = nullptr;
    QObject probe;
    QStringList chosen;
};

TEST_F(TradePositionLogicTest, FilterAndSortCycleKeepTheirCodes)
{
    const StockRef hk1 = stock(1, 0), hk2 = stock(1, 1), cn = stock(3, 0), us = stock(2, 0);
    // The position numbers compare as text: "P10" before "P2" before "P9".
    load({position(hk1, "P9", 30.0, 1000), position(cn, "P10", 12.0, 500), position(us, "P2", 50.0, -40, 2),
          position(hk2, "P3", 5.0, 2000)});
    EXPECT_EQ(shown(), (QStringList{cn->innerCode, us->innerCode, hk2->innerCode, hk1->innerCode}));

    const struct {
        int tap;
        int code;
        QStringList rows;
    } steps[] = {
        {TradePositionLogic::kSortPrice, 3, {hk2->innerCode, cn->innerCode, hk1->innerCode, us->innerCode}},
        {TradePositionLogic::kSortPrice, 4, {us->innerCode, hk1->innerCode, cn->innerCode, hk2->innerCode}},
        {TradePositionLogic::kSortPrice, 0, {cn->innerCode, us->innerCode, hk2->innerCode, hk1->innerCode}},
        {TradePositionLogic::kSortPrice, 3, {hk2->innerCode, cn->innerCode, hk1->innerCode, us->innerCode}},
        {TradePositionLogic::kSortPrice, 4, {us->innerCode, hk1->innerCode, cn->innerCode, hk2->innerCode}},
        // Another column starts ascending, whatever the code was.
        {TradePositionLogic::kSortTotalValue, 9, {}},
    };
    for (const auto& s : steps) {
        logic->sortBy(s.tap);
        EXPECT_EQ(logic->state().sortType, s.code) << s.tap;
        if (!s.rows.isEmpty()) {
            EXPECT_EQ(shown(), s.rows) << "code " << s.code;
        }
    }
    logic->sortBy(TradePositionLogic::kSortPrice);
    logic->sortBy(TradePositionLogic::kSortPrice);
    ASSERT_EQ(logic->state().sortType, 4);
    logic->sortBy(TradePositionLogic::kSortCode);
    EXPECT_EQ(logic->state().sortType, 1);

    // A filter keeps the sort code and sorts its rows by it; the United States shows under "全部" only.
    logic->sortBy(TradePositionLogic::kSortPrice);
    ASSERT_EQ(logic->state().sortType, 3);
    logic->changePositionListType(1);
    EXPECT_EQ(shown(), (QStringList{hk2->innerCode, hk1->innerCode}));
    logic->changePositionListType(2);
    EXPECT_EQ(shown(), (QStringList{cn->innerCode}));
    EXPECT_EQ(logic->state().sortType, 3);
    logic->changePositionListType(0);
    EXPECT_EQ(shown().size(), 4);
    EXPECT_TRUE(shown().contains(us->innerCode));
}

TEST_F(TradePositionLogicTest, ArrowKeysWrapAndScrollByRows)
{
    const StockRef a = stock(1, 0), b = stock(1, 1), c = stock(3, 0);
    load({position(a, "P1", 10.0, 100), position(b, "P2", 11.0, 100), position(c, "P3", 12.0, 100)});
    const auto selected = [this] { return logic->state().selectPosition.value_or(QString()); };

    // No selection: either key takes the first row, at offset 0.
    logic->keyBoardUp();
    EXPECT_EQ(selected(), a->innerCode);
    EXPECT_EQ(logic->state().scrollOffset, 0);
    // Up from the first wraps to the last, scrolled to (n − 1) × 32.
    logic->keyBoardUp();
    EXPECT_EQ(selected(), c->innerCode);
    EXPECT_EQ(logic->state().scrollOffset, 64);
    // Down from the last wraps to the first.
    logic->keyBoardDown();
    EXPECT_EQ(selected(), a->innerCode);
    EXPECT_EQ(logic->state().scrollOffset, 0);
    logic->keyBoardDown();
    EXPECT_EQ(selected(), b->innerCode);
    EXPECT_EQ(logic->state().scrollOffset, 32);
    // Each selection marks the session's row and goes to the trade screen's form.
    EXPECT_TRUE(main->state().positionList.find(b->innerCode)->selected);
    EXPECT_FALSE(main->state().positionList.find(a->innerCode)->selected);
    EXPECT_EQ(chosen, (QStringList{a->innerCode, c->innerCode, a->innerCode, b->innerCode}));

    // A selection the filter hides stays, and the next key starts from the first shown row.
    logic->changePositionListType(2);
    EXPECT_EQ(selected(), b->innerCode);
    logic->keyBoardDown();
    EXPECT_EQ(selected(), c->innerCode);
    logic->keyBoardDown();
    EXPECT_EQ(selected(), c->innerCode);

    // Without rows the keys do nothing.
    load({});
    chosen.clear();
    logic->keyBoardDown();
    logic->keyBoardUp();
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(TradePositionLogicTest, ClosingOnePositionUsesTheRulesOfItsOwnStock)
{
    connectSocket();
    // Two Hong Kong stocks whose hand sizes differ, so the rules of the wrong one would show.
    const StockRef a = stock(1, 0);
    StockRef b;
    for (int n = 1; !b; ++n) {
        const StockRef s = stock(1, n);
        if (s->id % 5 != a->id % 5)
            b = s;
    }
    load({position(a, "P1", 10.0, 1250), position(b, "P2", 25.0, 1250)});
    logic->onPositionClick(a->innerCode);
    logic->onPositionClick(b->innerCode);
    const StockSocketOrderInfo expected = expectedClose(b->innerCode);
    const int ordersBefore = TradeServer::of(*server)->orders().size();

    navigator.dialogAnswers.insert(kDialog, true);
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(kOrderSent); }));
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(TradeDialogRoute::title(navigator.dialogs[0].argument), QStringLiteral("平仓"));
    EXPECT_EQ(TradeDialogRoute::content(navigator.dialogs[0].argument), QStringLiteral("您确认将所选持仓合约平仓吗?"));
    const QJsonObject asked = QJsonDocument::fromJson(server->lastRequest(kRulesPath).body).object();
    EXPECT_EQ(asked.value("id").toString(), QString::number(b->id));
    ASSERT_EQ(TradeServer::of(*server)->orders().size(), ordersBefore + 1);
    const OrderReq& sent = TradeServer::of(*server)->orders().last();
    EXPECT_EQ(sent.stockid(), b->id);
    EXPECT_EQ(sent.orderqty(), expected.orderQty);
    EXPECT_LT(sent.orderqty(), 1250);
    EXPECT_EQ(MinChangeModel::toMicros(sent.orderprice()), MinChangeModel::toMicros(24.75));
    EXPECT_EQ(sent.orderdirection(), 2);
    EXPECT_EQ(sent.ordertype(), 9);
    EXPECT_FALSE(overlay.loading);
}

TEST_F(TradePositionLogicTest, AUsPositionClosesAtAPriceItsOrdersListShowsAsSent)
{
    connectSocket();
    // 869.91 × 0.99 is 861.2109: the orders list shows a US price with 2 decimals, so the order
    // goes out at 861.21, on the stock's steps, and reads back as it went out.
    const StockRef us = stock(2);
    load({position(us, "P1", 869.91, 10)});
    logic->onPositionClick(us->innerCode);
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    navigator.dialogAnswers.insert(kDialog, true);
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return TradeServer::of(*server)->orders().size() == ordersBefore + 1; }));
    const double sent = TradeServer::of(*server)->orders().last().orderprice();
    EXPECT_EQ(MinChangeModel::toMicros(sent), MinChangeModel::toMicros(861.21)) << sent;
    const int decimals = getFixed(us->innerCode);
    EXPECT_EQ(MinChangeModel::toMicros(QString::number(sent, 'f', decimals).toDouble()), MinChangeModel::toMicros(sent));
    const auto rules = MinChangeModel::fromJson(server->tradeAccount().rules(us->id));
    ASSERT_TRUE(rules.has_value());
    EXPECT_TRUE(MinChangeModel::isOnStep(sent, *MinChangeModel::getMinChangeResult(869.91, rules->minUnitStr)));
}

TEST_F(TradePositionLogicTest, ClosingOnePositionSendsNothingWhenItCannot)
{
    connectSocket();
    const StockRef a = stock(1, 0);
    load({position(a, "P1", 10.0, 0)});
    navigator.dialogAnswers.insert(kDialog, true);
    const int ordersBefore = TradeServer::of(*server)->orders().size();

    // Nothing selected: no question at all.
    logic->closePosition();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请先选择一个持仓")});
    EXPECT_TRUE(navigator.dialogs.isEmpty());

    // The rules of the stock cannot be had: say so, send nothing.
    logic->onPositionClick(a->innerCode);
    server->injectFault(kRulesPath, {DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("规则查询失败"), 1});
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("规则查询失败")); }));
    EXPECT_FALSE(overlay.loading);

    // Nothing available to close.
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("可平数量为0")); }));
    EXPECT_FALSE(overlay.loading);
    drainEvents();
    EXPECT_EQ(TradeServer::of(*server)->orders().size(), ordersBefore);
}

TEST_F(TradePositionLogicTest, ClosingOneAddsItsStockToTheWatchListOnlyWhenMissing)
{
    connectSocket();
    auto* watch = ControllerRegistry::instance().put(std::make_unique<OptionalLogic>());
    watch->getOptionalList();
    ASSERT_TRUE(waitUntil([watch] { return watch->loadsAnswered() > 0; }));
    StockRef listed;
    for (const StockRef& s : watch->state().stockAllListMaps) {
        if (TradeServer::of(*server)->quoteOf(s->id)) {
            listed = s;
            break;
        }
    }
    ASSERT_NE(listed, nullptr);
    StockRef missing;
    for (int n = 0; !missing; ++n) {
        const StockRef s = stock(1, n);
        if (!watch->isOptional(s->innerCode))
            missing = s;
    }
    load({position(listed, "P1", 10.0, 1000), position(missing, "P2", 10.0, 1000)});
    navigator.dialogAnswers.insert(kDialog, true);

    logic->onPositionClick(listed->innerCode);
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.count(kOrderSent) == 1; }));
    drainEvents();
    EXPECT_EQ(server->requestCount(kAddWatchPath), 0);

    const int loads = watch->loadsAnswered();
    logic->onPositionClick(missing->innerCode);
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.count(kOrderSent) == 2; }));
    // The add travels over REST beside the order, so it may land after the order's reply.
    EXPECT_TRUE(waitUntil([&] { return server->requestCount(kAddWatchPath) == 1; }));
    // The watch list loads again once the stock was added.
    EXPECT_TRUE(waitUntil([&] { return watch->loadsAnswered() > loads; }));
    EXPECT_TRUE(watch->isOptional(missing->innerCode));
}

TEST_F(TradePositionLogicTest, NoCloseGoesOutWithoutAPriceOrWithAQuantityTheRecordCannotCarry)
{
    connectSocket();
    const StockRef zero = stock(1, 0), absent = stock(1, 1), huge = stock(1, 2), wraps = stock(1, 3), fine = stock(1, 4);
    QJsonObject noPrice = position(absent, "P2", 10.0, 1000);
    noPrice.remove(QStringLiteral("currentPrice"));
    load({position(zero, "P1", 0.0, 1000), noPrice, position(huge, "P3", 10.0, 4294967396LL),
          position(wraps, "P4", 10.0, 3000000000LL), position(fine, "P5", 10.0, 1000)});
    navigator.dialogAnswers.insert(kDialog, true);
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    const QString noPriceText = TradeNotice{QStringLiteral("现价无效"), {}}.text();
    const QString tooManyText = TradeNotice{QStringLiteral("最高委托x股"), {QStringLiteral("2147483647")}}.text();

    const struct {
        StockRef stock;
        QString toast;
    } singles[] = {{zero, noPriceText}, {absent, noPriceText}, {huge, tooManyText}, {wraps, tooManyText}};
    for (const auto& c : singles) {
        overlay.toasts.clear();
        logic->onPositionClick(c.stock->innerCode);
        logic->closePosition();
        ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); })) << c.stock->code.toStdString();
        EXPECT_EQ(overlay.toasts, QStringList{c.toast}) << c.stock->code.toStdString();
        EXPECT_FALSE(overlay.loading);
    }
    drainEvents();
    EXPECT_EQ(TradeServer::of(*server)->orders().size(), ordersBefore);

    // Close-all sends what it can and names what it left out.
    overlay.toasts.clear();
    logic->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(kOrderSent); }));
    drainEvents();
    const QList<OrderReq> orders = TradeServer::of(*server)->orders().mid(ordersBefore);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].stockid(), fine->id);
    EXPECT_EQ(orders[0].orderqty(), expectedClose(fine->innerCode).orderQty);
    EXPECT_EQ(overlay.toasts, (QStringList{zero->code + QStringLiteral("：") + noPriceText,
                                           absent->code + QStringLiteral("：") + noPriceText,
                                           huge->code + QStringLiteral("：") + tooManyText,
                                           wraps->code + QStringLiteral("：") + tooManyText, kOrderSent}));
}

TEST_F(TradePositionLogicTest, CloseAllLeavesOutAPositionWhoseRulesFail)
{
    connectSocket();
    const StockRef a = stock(1, 0), c = stock(3, 0);
    // The second position's stock is unknown to the rules: its query fails and it is left out.
    load({position(a, "P1", 10.0, 1000), position(987654321, 1, QStringLiteral("99999_XHKG"), QStringLiteral("99999"),
                                                   QStringLiteral("P2"), 8.0, 1000),
          position(c, "P3", 12.345, 500)});
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    navigator.dialogAnswers.insert(kDialog, true);
    logic->changePositionListType(2);
    logic->closeAllPosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(kOrderSent); }));
    drainEvents();
    EXPECT_EQ(TradeDialogRoute::title(navigator.dialogs[0].argument), QStringLiteral("全部平仓"));
    EXPECT_EQ(closingToasts(), QStringList{kOrderSent});
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(server->requestCount(kRulesPath), 3);
    // Every market, whatever the filter shows, in the session's order.
    const QList<OrderReq> orders = TradeServer::of(*server)->orders().mid(ordersBefore);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].stockid(), a->id);
    EXPECT_EQ(orders[1].stockid(), c->id);
    EXPECT_EQ(MinChangeModel::toMicros(orders[1].orderprice()), MinChangeModel::toMicros(12.22));
    for (const OrderReq& o : orders)
        EXPECT_EQ(o.ordertype(), 9);
    // Close-all leaves the watch list alone.
    EXPECT_EQ(server->requestCount(kAddWatchPath), 0);
}

TEST_F(TradePositionLogicTest, CloseAllShowsARefusalAndNoSuccess)
{
    connectSocket();
    const StockRef a = stock(1, 0);
    // An index has rules but the trading server refuses orders on it.
    const StockRef index = StockUniverse::current().stockIndexListMaps.values().first();
    load({position(index, "P1", 3000.0, 100), position(a, "P2", 10.0, 1000)});
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    navigator.dialogAnswers.insert(kDialog, true);
    logic->closeAllPosition();
    // The refusal may come before the other order is answered, and a loaded machine takes its time
    // over the two rule queries and both replies: judge the run once every reply is in.
    ASSERT_TRUE(waitUntil(
        [&] {
            return TradeServer::of(*server)->orders().size() == ordersBefore + 2
                   && SocketManager::getInstance().pendingReplies() == 0
                   && overlay.toasts.contains(QStringLiteral("证券代码不存在"));
        },
        30000));
    drainEvents();
    EXPECT_EQ(closingToasts(), QStringList{QStringLiteral("证券代码不存在")});
    EXPECT_FALSE(overlay.loading);
}

TEST_F(TradePositionLogicTest, ClosingAtAPriceFarFromTheMarketIsRefusedLikeAnyOrder)
{
    connectSocket();
    const StockRef a = stock(1, 0);
    load({position(a, "P1", 10.0, 1000)});
    // The market falls to a twentieth of the position's price: the closing price, cut from the
    // position's own price, is now more than nine times the ask.
    ASSERT_TRUE(server->livePrices().setPrice(a->innerCode, 0.5));
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    navigator.dialogAnswers.insert(kDialog, true);
    logic->onPositionClick(a->innerCode);
    logic->closePosition();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("委托价格偏离市价过大")); }));
    drainEvents();
    ASSERT_EQ(TradeServer::of(*server)->orders().size(), ordersBefore + 1);
    EXPECT_EQ(TradeServer::of(*server)->orders().last().ordertype(), 9);
    EXPECT_FALSE(overlay.toasts.contains(kOrderSent));
    EXPECT_FALSE(overlay.loading);
}

TEST_F(TradePositionLogicTest, CloseAllCountsItsRepliesInAnyOrder)
{
    connectSocket();
    const StockRef a = stock(1, 0), b = stock(1, 1), c = stock(3, 0);
    load({position(a, "P1", 10.0, 1000), position(b, "P2", 20.0, 1000), position(c, "P3", 12.0, 500)});
    const int ordersBefore = TradeServer::of(*server)->orders().size();
    TradeServer::of(*server)->setHoldReplies(true);
    navigator.dialogAnswers.insert(kDialog, true);
    logic->closeAllPosition();
    // All three go out before any reply comes back.
    ASSERT_TRUE(waitUntil([&] { return TradeServer::of(*server)->orders().size() == ordersBefore + 3; }));
    EXPECT_EQ(SocketManager::getInstance().pendingReplies(), 3);
    TradeServer::of(*server)->releaseReplies(true);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(kOrderSent); }));
    drainEvents();
    EXPECT_EQ(closingToasts(), QStringList{kOrderSent});
    EXPECT_FALSE(overlay.loading);
}

TEST_F(TradePositionLogicTest, CloseAllAsksNothingWithoutPositionsOrSignIn)
{
    navigator.dialogAnswers.insert(kDialog, true);
    load({});
    logic->closeAllPosition();
    load({position(stock(1, 0), "P1", 10.0, 1000)});
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 2; });
    logic->closeAllPosition();
    drainEvents();
    EXPECT_TRUE(navigator.dialogs.isEmpty());
    EXPECT_TRUE(closingToasts().isEmpty());
}

TEST_F(TradePositionLogicTest, PushesLeaveTheFocusAndAnOpenDialogAlone)
{
    const StockRef a = stock(1, 0);
    load({position(a, "P1", 10.0, 1000)});
    logic->onPositionClick(a->innerCode);
    overlay.openDialogs = 1;

    // A push, and its reload to the end.
    const auto pushed = [this](auto event) {
        int reloads = 0;
        QObject context;
        EventSubscription over =
            subscribe<EventPositionRefreshOver>(&context, [&](const EventPositionRefreshOver&) { ++reloads; });
        const int before = server->requestCount(kHoldingPath);
        publish(event);
        EXPECT_TRUE(waitUntil([&] { return reloads > 0; }));
        EXPECT_EQ(server->requestCount(kHoldingPath), before + 1);
        drainEvents();
    };
    const int focusBefore = logic->state().focusRequests;
    pushed(EventPositionRefresh{});
    pushed(EventPositionRefreshRate{});
    EXPECT_EQ(logic->state().focusRequests, focusBefore);
    EXPECT_EQ(overlay.openDialogs, 1);
    EXPECT_EQ(overlay.topmostDismissals, 0);
    // The push still drops the selection, and its rows arrive unselected.
    EXPECT_FALSE(logic->state().selectPosition.has_value());
    EXPECT_FALSE(main->state().positionList.find(a->innerCode)->selected);

    // A loading indicator that is shown is what a push hides.
    overlay.showLoading();
    pushed(EventPositionRefresh{});
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(overlay.openDialogs, 1);

    // The user's own actions take the focus.
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"refresh", [this] { logic->refreshList(); }},
        {"filter", [this] { logic->changePositionListType(1); }},
        {"tab shown", [] { publish(EventTradePageViewChange{0, 0}); }},
    };
    for (const auto& action : actions) {
        const int before = logic->state().focusRequests;
        action.act();
        drainEvents();
        EXPECT_EQ(logic->state().focusRequests, before + 1) << action.what;
    }
}

}  // namespace trade_position_logic_test
}  // namespace
