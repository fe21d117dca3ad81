// The orders tab's controller on a started app against the devserver: the status tabs, the sort,
// the ticks, the algorithmic-order filter and cancels sent over the real trading socket, with
// replies that come late and out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/controls/tip_dialog_route.h"
#include "dev_server.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "seed_trade.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "trade_server.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"

namespace {
namespace trade_order_list_logic_test {

const QString kOrderPath = QStringLiteral("ZadovodAvuVUD/stock/queryStockOrder");
const QString kRefused = QStringLiteral("委托不存在或不可撤销");

QStringList statusesOf(const std::vector<StockOrderRecordInfo>& rows)
{
    QStringList out;
    for (const StockOrderRecordInfo& r : rows)
        out.append(r.status);
    return out;
}

class TradeOrderListLogicTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        runMarketFromAWeekdayAfternoon();
        SignedInUser::storeDemoWithOpenTradeAccount();
        signInDemo();
    }
    void TearDown() override
    {
        SocketManager::getInstance().resetForTest();
        StartedAppTest::TearDown();
    }

    // Opens the tab as the trade screen builds it and waits for its first load.
    TradeOrderListLogic* open(int skipAlgorithmId = 0)
    {
        auto* logic = ControllerRegistry::instance().put(std::make_unique<TradeOrderListLogic>(skipAlgorithmId));
        // A load redraws the whole tab; nothing else in these tests does while a reload is awaited.
        QObject::connect(logic, &BaseLogic::changed, &watcher, [this](const QString& part) {
            if (part.isEmpty())
                ++loads;
        });
        EXPECT_TRUE(waitUntil([this] { return loads > 0; }));
        drainEvents();
        return logic;
    }

    // Runs `action` and waits until the list has been loaded once more.
    void reloadBy(const std::function<void()>& action)
    {
        drainEvents();
        const int before = loads;
        action();
        ASSERT_TRUE(waitUntil([&] { return loads > before; }));
        drainEvents();
    }

    QJsonObject lastOrderRequest() const
    {
        return QJsonDocument::fromJson(server->lastRequest(kOrderPath).body).object();
    }

    // Today's orders of the demo account as the server lists them.
    QJsonArray seededOrders() { return server->tradeAccount().orders(1, {}, {}, {}, 0); }

    // The orders route answers these rows from now on.
    void serveOrders(const QJsonArray& rows)
    {
        server->addRestRoute(kOrderPath, [rows](const HttpRequest&) { return DevServer::ok(rows); });
    }

    void connectSocket()
    {
        SocketManager& socket = SocketManager::getInstance();
        socket.setServer(QStringLiteral("127.0.0.1"), static_cast<quint16>(server->ports().trade));
        socket.connect();
        ASSERT_TRUE(waitUntil([&socket] { return socket.isHeartBeatRunning(); }));
    }

    QObject watcher;
    int loads = 0;

    static const StockOrderRecordInfo* rowOf(const TradeOrderListLogic& logic, qint64 orderNo)
    {
        for (const StockOrderRecordInfo& r : logic.state().orderShowList)
            if (r.orderNo == orderNo)
                return &r;
        return nullptr;
    }

    // The shown rows with these statuses, in the list's order.
    static std::vector<qint64> orderNosWith(const TradeOrderListLogic& logic, const QStringList& statuses)
    {
        std::vector<qint64> out;
        for (const StockOrderRecordInfo& r : logic.state().orderShowList)
            if (statuses.contains(r.status))
                out.push_back(r.orderNo);
        return out;
    }
};

TEST_F(TradeOrderListLogicTest, StatusTabsShowTheirRowsAndClearTheTicks)
{
    TradeOrderListLogic* logic = open();
    const QJsonObject request = lastOrderRequest();
    EXPECT_EQ(request.value("cancel").toInt(), 1);
    EXPECT_EQ(request.value("type").toInt(), 1);
    EXPECT_TRUE(request.value("algoId").isNull());
    EXPECT_FALSE(overlay.loading);
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join(QLatin1Char('|')).toStdString();

    struct Case {
        int tab;
        QStringList statuses;
    };
    const std::vector<Case> cases{
        {TradeOrderListLogic::kAll, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {TradeOrderListLogic::kPending, {"1", "2", "3", "4", "6"}},
        {TradeOrderListLogic::kFilled, {"7"}},
        {TradeOrderListLogic::kCancelled, {"8", "9"}},
    };
    for (const Case& c : cases) {
        // Ticks made under the previous tab never survive the change.
        logic->onChooseAll();
        ASSERT_TRUE(logic->state().isChooseAll);
        logic->changeOrderListType(c.tab);
        QStringList shown = statusesOf(logic->state().orderShowList);
        shown.removeDuplicates();
        shown.sort();
        EXPECT_EQ(shown, c.statuses) << "tab " << c.tab;
        EXPECT_FALSE(logic->state().isChooseAll);
        EXPECT_TRUE(logic->state().selectedOrders.empty());
        for (const StockOrderRecordInfo& r : logic->state().orderShowList)
            EXPECT_FALSE(r.selected) << r.orderNo;
    }
}

TEST_F(TradeOrderListLogicTest, TicksFollowTheRowsAndEveryLoadClearsThem)
{
    TradeOrderListLogic* logic = open();
    logic->changeOrderListType(TradeOrderListLogic::kPending);
    const std::vector<StockOrderRecordInfo> rows = logic->state().orderShowList;
    ASSERT_GE(rows.size(), 3u);

    // Ticking every shown row one by one sets the header box; unticking one clears it.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(logic->state().isChooseAll) << i;
        logic->onOrderChoose(rows[i].orderNo);
    }
    EXPECT_TRUE(logic->state().isChooseAll);
    logic->onOrderChoose(rows[1].orderNo);
    EXPECT_FALSE(logic->state().isChooseAll);
    std::vector<qint64> expected;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != 1)
            expected.push_back(rows[i].orderNo);
    EXPECT_EQ(logic->state().selectedOrders, expected);

    // The server's push reloads silently and clears the ticks.
    const int shows = overlay.loadingShows;
    reloadBy([] { publish(EventOrderRefresh{}); });
    EXPECT_TRUE(logic->state().selectedOrders.empty());
    EXPECT_FALSE(logic->state().isChooseAll);
    EXPECT_EQ(logic->state().orderShowList.size(), rows.size());
    for (const StockOrderRecordInfo& r : logic->state().orderShowList)
        EXPECT_FALSE(r.selected);
    EXPECT_EQ(overlay.loadingShows, shows);

    // So does the refresh button, which also asks for the loading indicator.
    logic->onChooseAll();
    reloadBy([logic] { logic->refreshList(); });
    EXPECT_TRUE(logic->state().selectedOrders.empty());
    EXPECT_EQ(overlay.loadingShows, shows + 1);
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(TradeOrderListLogicTest, HeaderTapsSortAndALoadKeepsTheReplyOrder)
{
    TradeOrderListLogic* logic = open();
    const auto amounts = [logic] {
        std::vector<qint64> out;
        for (const StockOrderRecordInfo& r : logic->state().orderShowList)
            out.push_back(r.orderAmount);
        return out;
    };
    const auto dates = [logic] {
        QStringList out;
        for (const StockOrderRecordInfo& r : logic->state().orderShowList)
            out.append(r.orderDate);
        return out;
    };
    const QStringList replyDates = dates();

    logic->sortOrderAmount();
    EXPECT_EQ(logic->state().sortType, 7);
    const std::vector<qint64> up = amounts();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    logic->sortOrderAmount();
    EXPECT_EQ(logic->state().sortType, 8);
    std::vector<qint64> down = amounts();
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_NE(down.front(), down.back());
    logic->sortOrderAmount();
    EXPECT_EQ(logic->state().sortType, 0);
    QStringList newest = dates();
    EXPECT_TRUE(std::is_sorted(newest.rbegin(), newest.rend()));

    // Another column starts at its own ascending code; the order carries over to another tab.
    logic->sortCode();
    EXPECT_EQ(logic->state().sortType, 1);
    logic->changeOrderListType(TradeOrderListLogic::kPending);
    QStringList codes;
    for (const StockOrderRecordInfo& r : logic->state().orderShowList)
        codes.append(r.contractNo);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    logic->sortOrderPrice();
    EXPECT_EQ(logic->state().sortType, 5);
    logic->sortOrderStatus();
    EXPECT_EQ(logic->state().sortType, 3);

    // A load takes the reply's order and leaves the code as it was.
    logic->changeOrderListType(TradeOrderListLogic::kAll);
    reloadBy([] { publish(EventOrderRefresh{}); });
    EXPECT_EQ(logic->state().sortType, 3);
    EXPECT_EQ(dates(), replyDates);
}

TEST_F(TradeOrderListLogicTest, AlgorithmFilterOnAndOff)
{
    // The trade screen built the tab to show the child orders of algorithmic order 42.
    const int shown = overlay.loadingShows;
    TradeOrderListLogic* logic = open(42);
    EXPECT_EQ(lastOrderRequest().value("algoId").toInt(), 42);
    EXPECT_EQ(logic->state().algorithmId, 42);
    EXPECT_EQ(overlay.loadingShows, shown);

    // Another page of the trade screen is no concern of this tab.
    const int before = server->requestCount(kOrderPath);
    publish(EventTradePageViewChange{0, 9});
    drainEvents();
    EXPECT_EQ(server->requestCount(kOrderPath), before);

    // The refresh button lists every order and keeps the filter's id.
    reloadBy([logic] { logic->refreshList(); });
    EXPECT_TRUE(lastOrderRequest().value("algoId").isNull());
    EXPECT_EQ(logic->state().algorithmId, 42);

    // Coming back without an id lists everything once, with the loading indicator.
    reloadBy([] { publish(EventTradePageViewChange{1, 0}); });
    EXPECT_TRUE(lastOrderRequest().value("algoId").isNull());
    EXPECT_EQ(logic->state().algorithmId, 0);
    const int shows = overlay.loadingShows;
    const int after = server->requestCount(kOrderPath);
    publish(EventTradePageViewChange{1, 0});
    drainEvents();
    EXPECT_EQ(server->requestCount(kOrderPath), after);

    // The monitor's link narrows it again.
    reloadBy([] { publish(EventTradePageViewChange{1, 7}); });
    EXPECT_EQ(lastOrderRequest().value("algoId").toInt(), 7);
    EXPECT_EQ(logic->state().algorithmId, 7);
    EXPECT_EQ(overlay.loadingShows, shows + 1);
}

TEST_F(TradeOrderListLogicTest, WithoutATradeSignInNothingLoads)
{
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 2; });
    const int before = server->requestCount(kOrderPath);
    auto* logic = ControllerRegistry::instance().put(std::make_unique<TradeOrderListLogic>());
    logic->refreshList();
    publish(EventOrderRefresh{});
    drainEvents();
    EXPECT_TRUE(logic->state().orderList.empty());

    // Nothing was asked: signed in to trade, the next refresh is the first list request the
    // server reads, and its rows are the first the tab shows.
    SignedInUser::editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
    logic->refreshList();
    ASSERT_TRUE(waitUntil([&] { return !logic->state().orderList.empty(); }));
    EXPECT_EQ(server->requestCount(kOrderPath), before + 1);
}

TEST_F(TradeOrderListLogicTest, FailedOrEmptyLoadsSayWhyAndKeepTheRows)
{
    TradeOrderListLogic* logic = open();
    const size_t rows = logic->state().orderList.size();
    server->injectFault(QStringLiteral("queryStockOrder"), {DevServer::FaultKind::Envelope, "300", "系统繁忙", 1});
    logic->refreshList();
    ASSERT_TRUE(waitUntil([this] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("系统繁忙"));
    EXPECT_EQ(logic->state().orderList.size(), rows);

    serveOrders(QJsonArray());
    overlay.toasts.clear();
    reloadBy([] { publish(EventOrderRefresh{}); });
    EXPECT_TRUE(logic->state().orderShowList.empty());
    EXPECT_TRUE(overlay.toasts.isEmpty());
    reloadBy([logic] { logic->refreshList(); });
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("暂无数据")});
}

TEST_F(TradeOrderListLogicTest, CancelAsksOnlyWhenSomethingCanBeCancelled)
{
    connectSocket();
    TradeOrderListLogic* logic = open();
    TradeServer* trade = TradeServer::of(*server);

    logic->cancelOrders();
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("请先选择一个订单")});

    // Filled orders only: nothing to cancel, no question.
    for (qint64 no : orderNosWith(*logic, {"7"}))
        logic->onOrderChoose(no);
    logic->cancelOrders();
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("暂无可撤订单"));
    EXPECT_TRUE(navigator.dialogs.isEmpty());

    // Two pending and a filled one ticked; "取消" leaves everything as it was.
    logic->onCancelAll();
    const std::vector<qint64> pending = orderNosWith(*logic, {"1"});
    ASSERT_GE(pending.size(), 2u);
    logic->onOrderChoose(pending[0]);
    logic->onOrderChoose(orderNosWith(*logic, {"7"}).front());
    logic->onOrderChoose(pending[1]);
    logic->cancelOrders();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs[0].id, QString::fromLatin1(TradeDialogRoute::id));
    EXPECT_EQ(TradeDialogRoute::title(navigator.dialogs[0].argument), QStringLiteral("撤单"));
    EXPECT_EQ(TradeDialogRoute::content(navigator.dialogs[0].argument), QStringLiteral("您确认将所选委托合约撤销吗?"));
    ASSERT_TRUE(navigator.answerDialog(false));
    drainEvents();
    EXPECT_EQ(rowOf(*logic, pending[0])->status, QStringLiteral("1"));
    EXPECT_FALSE(overlay.loading);

    // No cancel went out: a cancel of the second pending order alone, sent now, is the first one
    // the trading server reads (frames arrive in the order they were sent).
    logic->onOrderChoose(pending[0]);
    logic->onOrderChoose(orderNosWith(*logic, {"7"}).front());
    logic->cancelOrders();
    ASSERT_TRUE(navigator.answerDialog(true));
    ASSERT_TRUE(waitUntil([&] { return !trade->cancels().isEmpty() && trade->cancels().last().orderid() == pending[1]; }));
    ASSERT_EQ(trade->cancels().size(), 1);
}

TEST_F(TradeOrderListLogicTest, TwoAcceptedCancelsGiveOneSuccess)
{
    connectSocket();
    TradeOrderListLogic* logic = open();
    TradeServer* trade = TradeServer::of(*server);
    const std::vector<qint64> pending = orderNosWith(*logic, {"1"});
    ASSERT_GE(pending.size(), 2u);
    const qint64 filled = orderNosWith(*logic, {"7"}).front();
    logic->onOrderChoose(pending[1]);
    logic->onOrderChoose(filled);
    logic->onOrderChoose(pending[0]);

    // Replies wait, so the marks and the single summary after the last reply can be seen. The
    // marks are read before the loop turns: an accepted cancel's push reloads the list.
    trade->setHoldReplies(true);
    logic->cancelOrders();
    ASSERT_TRUE(navigator.answerDialog(true));
    EXPECT_TRUE(overlay.loading);
    // The filled order keeps its tick and its status; the sent ones are marked.
    EXPECT_TRUE(rowOf(*logic, filled)->selected);
    EXPECT_EQ(rowOf(*logic, filled)->status, QStringLiteral("7"));
    for (qint64 no : {pending[0], pending[1]}) {
        EXPECT_EQ(rowOf(*logic, no)->status, QStringLiteral("999"));
        EXPECT_EQ(rowOf(*logic, no)->statusStr, QStringLiteral("撤单中"));
    }
    ASSERT_TRUE(waitUntil([trade] { return trade->cancels().size() == 2; }));
    EXPECT_EQ(trade->cancels()[0].orderid(), pending[1]);
    EXPECT_EQ(trade->cancels()[1].orderid(), pending[0]);
    for (const CancelReq& c : trade->cancels()) {
        EXPECT_EQ(c.userid(), PrefKeys::userId.get());
        EXPECT_EQ(c.canceltype(), 2);
        EXPECT_EQ(c.trademode(), 1);
    }
    drainEvents();
    EXPECT_FALSE(overlay.toasts.contains(QStringLiteral("撤单请求成功")));

    trade->releaseReplies(false);
    ASSERT_TRUE(waitUntil([this] { return overlay.toasts.contains(QStringLiteral("撤单请求成功")); }));
    drainEvents();
    EXPECT_EQ(overlay.toasts.count(QStringLiteral("撤单请求成功")), 1);
    EXPECT_FALSE(overlay.loading);
    EXPECT_EQ(navigator.dialogs.size(), 1);  // the question only
}

TEST_F(TradeOrderListLogicTest, RefusalsComeTogetherInOneTipThatPushesLeaveOpen)
{
    connectSocket();
    // One order the server can cancel and two it refuses, listed as pending.
    QJsonArray rows = seededOrders();
    QJsonObject real;
    for (const QJsonValue& v : rows)
        if (v.toObject().value("status").toString() == QLatin1String("1")) {
            real = v.toObject();
            break;
        }
    ASSERT_FALSE(real.isEmpty());
    QJsonArray served{real};
    const std::vector<std::pair<qint64, QString>> refused{{990001, QStringLiteral("甲公司")},
                                                          {990002, QStringLiteral("乙公司")}};
    for (const auto& [no, name] : refused) {
        QJsonObject o = real;
        o.insert("orderNo", no);
        o.insert("contractName", name);
        served.append(o);
    }
    serveOrders(served);
    TradeOrderListLogic* logic = open();
    ASSERT_EQ(logic->state().orderShowList.size(), 3u);
    TradeServer* trade = TradeServer::of(*server);

    logic->onChooseAll();
    trade->setHoldReplies(true);
    navigator.dialogAnswers.insert(QString::fromLatin1(TradeDialogRoute::id), true);
    logic->cancelOrders();
    ASSERT_TRUE(waitUntil([trade] { return trade->cancels().size() == 3; }));
    // The accepted cancel's push reloads the list between the sends and the replies.
    ASSERT_TRUE(waitUntil([this] { return loads >= 2; }));
    drainEvents();
    trade->releaseReplies(true);

    const QString tip = QString::fromLatin1(TipDialogRoute::id);
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(navigator.dialogs.cbegin(), navigator.dialogs.cend(),
                           [&](const RecordingNavigator::DialogCall& d) { return d.id == tip; });
    }));
    drainEvents();
    QList<RecordingNavigator::DialogCall> tips;
    for (const auto& d : navigator.dialogs)
        if (d.id == tip)
            tips.append(d);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_EQ(TipDialogRoute::title(tips[0].argument), QStringLiteral("提示"));
    // Replies came last-sent first: the lines follow the replies, each naming its own order.
    EXPECT_EQ(TipDialogRoute::message(tips[0].argument),
              QStringLiteral("乙公司:%1\n甲公司:%1\n").arg(kRefused));
    EXPECT_FALSE(overlay.toasts.contains(QStringLiteral("撤单请求成功")));
    EXPECT_FALSE(overlay.loading);

    // A push while the tip is open only reloads the list.
    const int waiting = navigator.waitingDialogs();
    reloadBy([] { publish(EventOrderRefresh{}); });
    EXPECT_EQ(navigator.waitingDialogs(), waiting);
    EXPECT_EQ(overlay.topmostDismissals, 0);
    EXPECT_EQ(navigator.closedModalRoutes, 0);
}

TEST_F(TradeOrderListLogicTest, RowsBeingCancelledAreNeverSentAgain)
{
    connectSocket();
    // Pending orders the server does not know: it refuses their cancels and pushes nothing, so
    // the marks stay until the next load.
    QJsonObject pending;
    for (const QJsonValue& v : seededOrders())
        if (v.toObject().value("status").toString() == QLatin1String("1"))
            pending = v.toObject();
    QJsonArray served;
    for (qint64 no : {990011, 990012, 990013}) {
        QJsonObject o = pending;
        o.insert("orderNo", no);
        served.append(o);
    }
    serveOrders(served);
    TradeOrderListLogic* logic = open();
    TradeServer* trade = TradeServer::of(*server);
    const qint64 first = 990012;
    logic->onOrderChoose(first);
    navigator.dialogAnswers.insert(QString::fromLatin1(TradeDialogRoute::id), true);
    logic->cancelOrders();
    ASSERT_TRUE(waitUntil([trade] { return trade->cancels().size() == 1; }));
    ASSERT_TRUE(waitUntil([this] { return navigator.dialogs.size() == 2; }));  // the question, the refusal
    EXPECT_EQ(rowOf(*logic, first)->status, QStringLiteral("999"));

    // A marked row ignores taps, yet select-all ticks it.
    logic->onCancelAll();
    logic->onOrderChoose(first);
    EXPECT_FALSE(rowOf(*logic, first)->selected);
    EXPECT_TRUE(logic->state().selectedOrders.empty());
    logic->onChooseAll();
    EXPECT_TRUE(rowOf(*logic, first)->selected);
    EXPECT_EQ(logic->state().selectedOrders, (std::vector<qint64>{990011, 990012, 990013}));

    // The second run leaves it out.
    logic->cancelOrders();
    ASSERT_TRUE(waitUntil([trade] { return trade->cancels().size() == 3; }));
    EXPECT_EQ(trade->cancels()[1].orderid(), 990011);
    EXPECT_EQ(trade->cancels()[2].orderid(), 990013);
    ASSERT_TRUE(waitUntil([this] { return navigator.dialogs.size() == 4; }));
    drainEvents();
    EXPECT_EQ(trade->cancels().size(), 3);
}

}  // namespace trade_order_list_logic_test
}  // namespace
