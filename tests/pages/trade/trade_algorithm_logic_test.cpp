// The algorithm-order monitor against the devserver: the request of each load, the links by
// status, the arrow keys (also on an empty list), stops followed by a reload, and the jump to the
// child orders.
#include <gtest/gtest.h>

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/stock_universe.h"
#include "pages/trade/algo/algo_routes.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "seed_trade.h"
#include "services/api/trade_order_api.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/main_events.h"

namespace {
namespace trade_algorithm_logic_test {

const QString kQuery = QStringLiteral("ZadovodAvuVUD/algo/algoQuery");
const QString kStop = QStringLiteral("ZadovodAvuVUD/algo/algoStop");
using Link = TradeAlgorithmLogic::Link;

class TradeAlgorithmLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SignedInUser::storeDemo();
        signInDemo();
    }

    // Algorithmic orders of the demo user, placed as the order form places them.
    void place(int kind, int count)
    {
        for (int i = 0; i < count; ++i) {
            AlgoOrderModel order;
            order.algoType = kind;
            order.name = QString::number(anyStockId());
            const QDate day = QDate::currentDate().addDays(1);
            order.startTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00");
            order.endTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 11:00");
            order.price = QStringLiteral("1.00");
            order.num = QStringLiteral("1000");
            if (kind == 3) {
                order.trigger = QStringLiteral(">");
                order.triggerPrice = QStringLiteral("1.00");
            }
            QObject context;
            bool done = false;
            TradeOrderApi::algoOrderTrade(&context, order, [&](const BaseResponse&) { done = true; },
                                          [&](const BaseResponse& f) { ADD_FAILURE() << f.msg.toStdString(); done = true; });
            ASSERT_TRUE(waitUntil([&] { return done; }));
        }
    }

    qint64 anyStockId() const
    {
        for (const StockRef& s : StockUniverse::current().hkStockListMaps.values())
            return s->id;
        return 0;
    }

    TradeAlgorithmLogic* start()
    {
        TradeAlgorithmLogic* logic = ControllerRegistry::instance().put(std::make_unique<TradeAlgorithmLogic>());
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(kQuery) > 0; }));
        drainEvents();
        return logic;
    }

    // The request's own keys, before the keys every request carries.
    // The rows the account lists for a kind (0 all); the demo user starts with a few.
    int serverRows(int kind) const
    {
        return int(server->tradeAccount().algoOrders(kind, QDateTime::currentDateTime()).size());
    }

    QByteArray lastBody(const QString& path) const
    {
        QByteArray body = server->lastRequest(path).body;
        const qsizetype common = body.indexOf("\"marketNo\"");
        body = body.left(common);
        if (body.endsWith(','))
            body.chop(1);
        return body + "}";
    }

    // The list answers these rows instead of the account's orders.
    void answerRows(const QJsonArray& rows)
    {
        server->addRestRoute(kQuery, [rows](const HttpRequest&) { return DevServer::ok(rows, QStringLiteral("success")); });
    }
};

TEST_F(TradeAlgorithmLogicTest, EachLoadSendsTheKindAsTheTabAsksForIt)
{
    place(1, 1);
    place(3, 1);
    TradeAlgorithmLogic* logic = start();
    // The first load carries the kind as null.
    EXPECT_EQ(lastBody(kQuery), QByteArray(R"({"algoType":null})"));
    ASSERT_TRUE(waitUntil([&] { return logic->state().algoList.size() == serverRows(0); }));

    struct Step {
        const char* what;
        std::function<void()> act;
        int requests;  // new requests it makes
        QByteArray body;
        int kind;  // whose rows the list then shows
    };
    const QList<Step> steps{
        {"the radio already set", [&] { logic->changeOrderListType(0); }, 0, {}, 0},
        {"TWAP", [&] { logic->changeOrderListType(1); }, 1, R"({"algoType":1})", 1},
        {"refresh keeps the kind", [&] { logic->refreshList(); }, 1, R"({"algoType":1})", 1},
        {"a placed order keeps the kind", [&] { publish(EventAlgoListRefresh{}); }, 1, R"({"algoType":1})", 1},
        {"Trigger", [&] { logic->changeOrderListType(3); }, 1, R"({"algoType":3})", 3},
        {"all sends an empty map", [&] { logic->changeOrderListType(0); }, 1, "{}", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = server->requestCount(kQuery);
        step.act();
        drainEvents();
        ASSERT_TRUE(waitUntil([&] { return server->requestCount(kQuery) == before + step.requests; }));
        if (step.requests > 0) {
            EXPECT_EQ(lastBody(kQuery), step.body);
        }
        EXPECT_TRUE(waitUntil([&] { return logic->state().algoList.size() == serverRows(step.kind); }));
    }

    // A failed load shows the server's text and keeps the rows.
    server->injectFault(kQuery, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("查询失败"), 1});
    logic->refreshList();
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("查询失败")); }));
    EXPECT_EQ(logic->state().algoList.size(), serverRows(0));
}

TEST_F(TradeAlgorithmLogicTest, LinksFollowTheStatus)
{
    const struct {
        QString status;
        QList<Link> links;
    } cases[] = {
        {QStringLiteral("1"), {Link::Detail, Link::Terminate}},
        {QStringLiteral("2"), {Link::Detail, Link::Orders, Link::Terminate, Link::TerminateAndCancel}},
        {QStringLiteral("3"), {Link::Detail, Link::Orders}},
        {QString(), {Link::Detail, Link::Orders}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TradeAlgorithmLogic::linksFor(c.status), c.links) << c.status.toStdString();
}

TEST_F(TradeAlgorithmLogicTest, ArrowKeysWrapAndDoNothingOnAnEmptyList)
{
    answerRows({});
    TradeAlgorithmLogic* logic = start();
    ASSERT_TRUE(logic->state().algoList.isEmpty());
    logic->keyBoardDown();
    logic->keyBoardUp();
    EXPECT_FALSE(logic->state().selectedAlgo.has_value());

    QJsonArray rows;
    for (int id = 1; id <= 3; ++id)
        rows.append(QJsonObject{{"id", id}, {"uid", id}, {"algoName", "VWAP"}, {"status", "1"}});
    answerRows(rows);
    logic->refreshList();
    ASSERT_TRUE(waitUntil([&] { return logic->state().algoList.size() == 3; }));
    const auto highlighted = [&] {
        QList<int> rows;
        for (int i = 0; i < logic->state().algoList.size(); ++i) {
            if (logic->state().algoList[i].selected)
                rows.append(i);
        }
        return rows;
    };
    // With nothing selected Up starts at the first row too; Up on the first wraps to the last.
    logic->keyBoardUp();
    EXPECT_EQ(highlighted(), QList<int>{0});
    logic->keyBoardUp();
    EXPECT_EQ(highlighted(), QList<int>{2});
    EXPECT_EQ(logic->state().scrollOffset, 2 * TradeAlgorithmLogic::kRowHeight);
    logic->keyBoardDown();
    EXPECT_EQ(highlighted(), QList<int>{0});
    EXPECT_EQ(logic->state().scrollOffset, 0);
    logic->keyBoardDown();
    EXPECT_EQ(highlighted(), QList<int>{1});
    EXPECT_EQ(logic->state().selectedAlgo->id, logic->state().algoList[1].id);

    // A reload highlights nothing; the old selection has no place, so Down takes the first row.
    const int loads = logic->state().load;
    logic->refreshList();
    ASSERT_TRUE(waitUntil([&] { return logic->state().load == loads + 1; }));
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_TRUE(logic->state().selectedAlgo.has_value());
    logic->keyBoardDown();
    EXPECT_EQ(highlighted(), QList<int>{0});

    // A reload to an empty list with a selection held: the keys do nothing.
    answerRows({});
    logic->refreshList();
    ASSERT_TRUE(waitUntil([&] { return logic->state().algoList.isEmpty(); }));
    logic->keyBoardDown();
    logic->keyBoardUp();
    EXPECT_TRUE(logic->state().algoList.isEmpty());
}

TEST_F(TradeAlgorithmLogicTest, StopsAskFirstThenSendAndReload)
{
    TradeAlgorithmLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return !logic->state().algoList.isEmpty(); }));
    const qint64 id = logic->state().algoList[0].id;
    ASSERT_GT(id, 0);

    // "委托" asks the trade screen for the child orders under the row's uid.
    QList<int> skips;
    QObject context;
    EventSubscription heard =
        subscribe<EventSkipToOrderPage>(&context, [&](const EventSkipToOrderPage& e) { skips.append(e.algorithmId); });
    logic->orderSkipAction(0);
    drainEvents();
    EXPECT_EQ(skips, QList<int>{int(logic->state().algoList[0].uid)});

    // "关闭" sends nothing.
    navigator.dialogAnswers.insert(QString::fromLatin1(AlgoStopRoute::overId), false);
    logic->orderTerminateDialog(0);
    drainEvents();
    EXPECT_EQ(navigator.dialogs.last().id, QString::fromLatin1(AlgoStopRoute::overId));
    EXPECT_EQ(server->requestCount(kStop), 0);

    // "确认" sends the stop, then the list comes again with the kind.
    const int loads = server->requestCount(kQuery);
    navigator.dialogAnswers.insert(QString::fromLatin1(AlgoStopRoute::overId), true);
    logic->orderTerminateDialog(0);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kQuery) == loads + 1; }));
    EXPECT_EQ(lastBody(kStop), QStringLiteral(R"({"stopType":1,"id":%1})").arg(id).toUtf8());
    EXPECT_EQ(lastBody(kQuery), QByteArray("{}"));
    EXPECT_TRUE(overlay.toasts.isEmpty());

    // A refused stop shows the server's text and does not reload.
    server->injectFault(kStop, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("1"), QStringLiteral("算法单不存在"), 1});
    navigator.dialogAnswers.insert(QString::fromLatin1(AlgoStopRoute::revocationId), true);
    logic->terminateAndRevocationDialog(0);
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("算法单不存在")); }));
    EXPECT_EQ(lastBody(kStop), QStringLiteral(R"({"stopType":2,"id":%1})").arg(id).toUtf8());
    EXPECT_EQ(server->requestCount(kQuery), loads + 1);
}

TEST_F(TradeAlgorithmLogicTest, RowsWithoutIdOrKnownStockAreHandledQuietly)
{
    const StockRef known = StockUniverse::current().hkStockListMaps.values().first();
    answerRows(QJsonArray{QJsonObject{{"algoName", "TWAP"}, {"status", "2"}, {"innerCode", "NOT-A-STOCK"}},
                          QJsonObject{{"id", 9}, {"uid", 77}, {"algoName", "VWAP"}, {"status", "2"}, {"innerCode", known->innerCode}}});
    TradeAlgorithmLogic* logic = start();
    ASSERT_TRUE(waitUntil([&] { return logic->state().algoList.size() == 2; }));
    QStringList chosen;
    QList<int> skips;
    QObject context;
    QObject::connect(logic, &TradeAlgorithmLogic::stockChosen, &context, [&](const QString& code) { chosen.append(code); });
    EventSubscription heard =
        subscribe<EventSkipToOrderPage>(&context, [&](const EventSkipToOrderPage& e) { skips.append(e.algorithmId); });

    // A stock the universe lacks is not passed on; the row is still highlighted.
    logic->onPositionClick(0);
    logic->onPositionClick(1);
    EXPECT_EQ(chosen, QStringList{known->innerCode});

    // Without its id nothing is sent, and without its uid nothing is asked of the orders tab.
    navigator.dialogAnswers.insert(QString::fromLatin1(AlgoStopRoute::overId), true);
    logic->orderTerminateDialog(0);
    logic->orderSkipAction(0);
    logic->orderSkipAction(1);
    drainEvents();
    EXPECT_EQ(server->requestCount(kStop), 0);
    EXPECT_EQ(skips, QList<int>{77});
}

}  // namespace trade_algorithm_logic_test
}  // namespace
