// The capital-flow controller against the devserver: which query and body each record type
// sends for a personal and an institution customer, the date-range rule, the first load, empty
// and failed replies, and a slow reply of a superseded query that must not replace the rows.
#include <gtest/gtest.h>

#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/controller_registry.h"
#include "common/market_clock.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/main/main_logic.h"
#include "live_prices.h"
#include "pages/mine/capital_flow_logic.h"
#include "seed_quotes.h"
#include "support/held_market_clock.h"
#include "support/signed_in_user.h"
#include "support/started_app.h"
#include "utils/eventbus/settings_events.h"

namespace {
namespace capital_flow_logic_test {

const QString kCashFlow = QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow");
const QString kSxf = QStringLiteral("ZadovodAvuVUD/trade/queryTradeSxf");
const QString kYk = QStringLiteral("ZadovodAvuVUD/trade/queryTradeYk");
const QString kTransfer = QStringLiteral("ZadovodAvuVUD/charge/queryUserTransfer");
const QString kEquity = QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity");

// The keys of a request body that the screen set: the common parameters left out.
QJsonObject flowKeys(const HttpRequest& request)
{
    QJsonObject body = QJsonDocument::fromJson(request.body).object();
    for (const char* common : {"marketNo", "versionNo", "token", "uid", "lang"})
        body.remove(QLatin1String(common));
    return body;
}

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

class CapitalFlowLogicTest : public StartedAppTest {
protected:
    void TearDown() override
    {
        ControllerRegistry::instance().clear();
        StartedAppTest::TearDown();
    }

    // Signs the demo user in as a customer of `organUserType` and starts the main window's
    // controller, whose state tells the tab the customer's kind.
    void startSession(qint64 organUserType)
    {
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->organUserType = organUserType;
        SignedInUser::storeDemo();
        auto* main = ControllerRegistry::instance().put(std::make_unique<MainLogic>());
        ASSERT_TRUE(waitUntil([&] {
            return main->state().user.userId.has_value() && main->state().organUserType == organUserType;
        }));
        drainEvents();
    }

    // Starts the tab's controller and waits for its first load.
    CapitalFlowLogic* open()
    {
        const int before = server->requestCount(kCashFlow);
        auto* logic = ControllerRegistry::instance().put(std::make_unique<CapitalFlowLogic>());
        // The reply is read on a later turn of the loop, so this hears it.
        bool changed = false;
        auto connection = QObject::connect(logic, &BaseLogic::changed, logic, [&changed] { changed = true; });
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(kCashFlow) > before && changed; }));
        QObject::disconnect(connection);
        drainEvents();
        return logic;
    }

    // Presses "查询" and waits until `path` has been asked and the reply is read.
    void query(CapitalFlowLogic* logic, const QString& path)
    {
        // Redraws asked for earlier (a pick) must not pass for the reply.
        drainEvents();
        const int before = server->requestCount(path);
        bool changed = false;
        auto connection = QObject::connect(logic, &BaseLogic::changed, logic, [&changed] { changed = true; });
        logic->queryFlow();
        EXPECT_TRUE(waitUntil([&] { return server->requestCount(path) > before && changed; })) << path.toStdString();
        QObject::disconnect(connection);
        drainEvents();
    }

    static QStringList typestrs(const CapitalFlowState& s)
    {
        QStringList out;
        for (const CapitalFlowRow& r : s.modelList)
            out.append(r.info.typestr);
        out.removeDuplicates();
        return out;
    }
};

struct QueryCase {
    int position;
    const char* typeKey;
    const QString* path;
    std::optional<int> type;
    bool equityDates;
};

void checkQueries(CapitalFlowLogic* logic, DevServer& server, const QList<QueryCase>& cases,
                  const std::function<void(CapitalFlowLogic*, const QString&)>& query)
{
    for (const QueryCase& c : cases) {
        logic->chooseFlowType(c.position);
        drainEvents();
        ASSERT_EQ(logic->state().flowType, QString::fromUtf8(c.typeKey)) << c.position;
        query(logic, *c.path);
        const QJsonObject body = flowKeys(server.lastRequest(*c.path));
        QJsonObject expected;
        if (c.equityDates) {
            expected.insert(QStringLiteral("dateStart"), logic->state().startDate);
            expected.insert(QStringLiteral("dateEnd"), logic->state().endDate);
        } else {
            expected.insert(QStringLiteral("startDate"), logic->state().startDate);
            expected.insert(QStringLiteral("endDate"), logic->state().endDate);
        }
        if (c.type)
            expected.insert(QStringLiteral("type"), *c.type);
        EXPECT_EQ(body, expected) << c.typeKey << ": " << QJsonDocument(body).toJson(QJsonDocument::Compact).constData();
        // The number goes as a JSON number, not as text.
        if (c.type) {
            EXPECT_TRUE(body.value(QStringLiteral("type")).isDouble()) << c.typeKey;
        }
        // The rows now shown are laid out as the type asked for.
        EXPECT_EQ(logic->state().tableType, QString::fromUtf8(c.typeKey));
    }
}

TEST_F(CapitalFlowLogicTest, EachTypeOfAPersonalCustomerAsksItsQuery)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    logic->showFlowRecord();
    EXPECT_TRUE(logic->state().dropDown);
    EXPECT_FALSE(logic->state().isOrgan);
    EXPECT_EQ(logic->state().flowKeys.size(), 10);
    EXPECT_EQ(logic->state().flowKeys.at(9), QStringLiteral("换汇记录"));
    checkQueries(logic, *server,
                 {{0, "入金记录", &kCashFlow, 3, false},
                  {1, "提现记录", &kCashFlow, 4, false},
                  {2, "手续费记录", &kSxf, std::nullopt, false},
                  {3, "盈亏记录", &kYk, std::nullopt, false},
                  {4, "资金划转记录", &kTransfer, std::nullopt, false},
                  {5, "红利税费记录", &kEquity, std::nullopt, true},
                  {6, "结息记录", &kCashFlow, 9, false},
                  {7, "期权费记录", &kCashFlow, 26, false},
                  {8, "期权收益记录", &kCashFlow, 25, false},
                  {9, "换汇记录", &kTransfer, 28, false}},
                 [this](CapitalFlowLogic* l, const QString& path) { query(l, path); });
}

TEST_F(CapitalFlowLogicTest, AnInstitutionHasItsInternalTransfersAtNine)
{
    ASSERT_NO_FATAL_FAILURE(startSession(1));
    CapitalFlowLogic* logic = open();
    logic->showFlowRecord();
    EXPECT_TRUE(logic->state().isOrgan);
    ASSERT_EQ(logic->state().flowKeys.size(), 11);
    EXPECT_EQ(logic->state().flowKeys.at(9), QStringLiteral("机构内转记录"));
    EXPECT_EQ(logic->state().flowKeys.at(10), QStringLiteral("换汇记录"));
    checkQueries(logic, *server,
                 {{9, "机构内转记录", &kTransfer, 27, false},
                  {10, "换汇记录", &kTransfer, 28, false},
                  {4, "资金划转记录", &kTransfer, std::nullopt, false},
                  {0, "入金记录", &kCashFlow, 3, false}},
                 [this](CapitalFlowLogic* l, const QString& path) { query(l, path); });
    // The seeded internal transfer of the last 30 days comes back as such.
    logic->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
    logic->chooseFlowType(9);
    query(logic, kTransfer);
    EXPECT_EQ(typestrs(logic->state()), QStringList{QStringLiteral("内部转账")});
}

TEST_F(CapitalFlowLogicTest, PickingATypeSendsNothingUntilTheQuery)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    // The first load: deposits of the last seven days.
    const QDate today = MarketClock::calendarDay();
    EXPECT_EQ(logic->state().startDate, DateRange::text(today.addDays(-7)));
    EXPECT_EQ(logic->state().endDate, DateRange::text(today));
    EXPECT_EQ(flowKeys(server->lastRequest(kCashFlow)),
              (QJsonObject{{"startDate", logic->state().startDate}, {"endDate", logic->state().endDate}, {"type", 3}}));
    ASSERT_EQ(typestrs(logic->state()), QStringList{QStringLiteral("入金")});
    const std::vector<CapitalFlowRow> deposits = logic->state().modelList;

    // A pick through the picker's event closes it and changes only the chosen type.
    logic->showFlowRecord();
    publish(ProfitLossRecord{QStringLiteral("P&L record"), 3});
    ASSERT_TRUE(waitUntil([&] { return logic->state().flowIndex == 3; }));
    EXPECT_FALSE(logic->state().dropDown);
    EXPECT_EQ(logic->state().flowType, QStringLiteral("盈亏记录"));
    EXPECT_EQ(logic->state().tableType, QStringLiteral("入金记录"));
    EXPECT_EQ(logic->state().modelList, deposits);
    EXPECT_EQ(server->requestCount(kYk), 0);
    // A tap outside closes the picker without a choice.
    logic->showFlowRecord();
    logic->closeFlowRecord();
    EXPECT_FALSE(logic->state().dropDown);
    EXPECT_EQ(logic->state().flowIndex, 3);
}

TEST_F(CapitalFlowLogicTest, RangesUpToThirtyDaysApart)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    const int queries = server->requests().size();
    logic->updateTime({day("2024-03-01"), day("2024-03-31")});
    EXPECT_EQ(logic->state().startDate, QStringLiteral("2024-03-01"));
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2024-03-31"));
    EXPECT_TRUE(overlay.toasts.isEmpty());
    logic->updateTime({day("2024-03-01"), day("2024-04-01")});
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("时间跨度不能超过30天")});
    EXPECT_EQ(logic->state().startDate, QStringLiteral("2024-03-01"));
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2024-03-31"));
    // A range alone sends nothing.
    EXPECT_EQ(server->requests().size(), queries);

    // Through the picker: it opens on the state's range, from the 1st of the month a year back
    // to today; a cancelled picker changes nothing.
    logic->showDataRangeDialog();
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.at(0).id, DateRange::kDialogId);
    const QVariantMap request = navigator.dialogs.at(0).argument.toMap();
    const QDate today = MarketClock::calendarDay();
    EXPECT_EQ(DateRange::fromVariant(request), (DateRange{day("2024-03-01"), day("2024-03-31")}));
    EXPECT_EQ(request.value(QStringLiteral("min")).toDate(), QDate(today.year() - 1, today.month(), 1));
    EXPECT_EQ(request.value(QStringLiteral("max")).toDate(), today);
    ASSERT_TRUE(navigator.answerDialog(QVariant()));
    drainEvents();
    EXPECT_EQ(logic->state().startDate, QStringLiteral("2024-03-01"));
    logic->showDataRangeDialog();
    ASSERT_TRUE(navigator.answerDialog(DateRange{today.addDays(-12), today.addDays(-2)}.toVariant()));
    drainEvents();
    EXPECT_EQ(logic->state().startDate, DateRange::text(today.addDays(-12)));
    EXPECT_EQ(logic->state().endDate, DateRange::text(today.addDays(-2)));
}

// The tab built before any server has stated its time reads the computer's day; once the servers'
// clock is known, a week back from its day is shown and asked for.
TEST_F(CapitalFlowLogicTest, ARangeReadBeforeTheServersTimeFollowsTheirDay)
{
    server->livePrices().runFrom(SeedQuotes::brokerTime(QDate(2025, 3, 3), QTime(10, 0)));
    HeldMarketClock held(QDate(2025, 3, 7), QTime(10, 0));
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    auto* logic = ControllerRegistry::instance().put(std::make_unique<CapitalFlowLogic>());
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2025-03-07"));
    // Before any reply to the tab's first query comes.
    held.clock().listen();
    ASSERT_TRUE(waitUntil([&] {
        return flowKeys(server->lastRequest(kCashFlow)).value(QStringLiteral("endDate")).toString()
               == QStringLiteral("2025-03-03");
    }));
    drainEvents();
    EXPECT_EQ(logic->state().startDate, QStringLiteral("2025-02-24"));
    EXPECT_EQ(logic->state().endDate, QStringLiteral("2025-03-03"));
    EXPECT_EQ(flowKeys(server->lastRequest(kCashFlow)).value(QStringLiteral("startDate")).toString(),
              QStringLiteral("2025-02-24"));
}

TEST_F(CapitalFlowLogicTest, EmptyRepliesToastOnlyAfterTheQuery)
{
    server->addRestRoute(kCashFlow, [](const HttpRequest&) { return DevServer::ok(QJsonArray()); });
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    EXPECT_TRUE(logic->state().modelList.empty());
    EXPECT_TRUE(overlay.toasts.isEmpty());
    query(logic, kCashFlow);
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("暂无数据")});
    EXPECT_EQ(logic->state().tableType, QStringLiteral("入金记录"));
}

TEST_F(CapitalFlowLogicTest, AFailureKeepsTheRowsAndTheirLayout)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    const std::vector<CapitalFlowRow> deposits = logic->state().modelList;
    ASSERT_FALSE(deposits.empty());
    server->injectFault(kYk, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("500"),
                                              QStringLiteral("查询失败，请稍后再试"), 1});
    logic->chooseFlowType(3);
    logic->queryFlow();
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("查询失败，请稍后再试")});
    EXPECT_EQ(logic->state().modelList, deposits);
    EXPECT_EQ(logic->state().tableType, QStringLiteral("入金记录"));
}

TEST_F(CapitalFlowLogicTest, ASlowReplyOfASupersededQueryIsDropped)
{
    ConsoleCapture console;
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    logic->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
    // The profit-and-loss query answers late; the withdrawal query sent after it answers first.
    DevServer::Fault slow{DevServer::FaultKind::Delay, {}, {}, 1};
    slow.delayMs = 600;
    server->injectFault(kYk, slow);
    logic->chooseFlowType(3);
    logic->queryFlow();
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(kYk) == 1; }));
    logic->chooseFlowType(1);
    query(logic, kCashFlow);
    ASSERT_EQ(logic->state().tableType, QStringLiteral("提现记录"));
    ASSERT_EQ(typestrs(logic->state()), QStringList{QStringLiteral("出金")});
    const std::vector<CapitalFlowRow> withdrawals = logic->state().modelList;

    // Once the slow reply has come, the withdrawals are still shown, in their layout.
    ASSERT_TRUE(waitUntil([&] { return console.replies(kYk) == 1; }));
    drainEvents();
    EXPECT_EQ(logic->state().tableType, QStringLiteral("提现记录"));
    EXPECT_EQ(logic->state().modelList, withdrawals);
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(CapitalFlowLogicTest, TheSameSlowReplyCountsWhenItIsTheLastQuery)
{
    ASSERT_NO_FATAL_FAILURE(startSession(0));
    CapitalFlowLogic* logic = open();
    logic->updateTime({QDate::currentDate().addDays(-30), QDate::currentDate()});
    DevServer::Fault slow{DevServer::FaultKind::Delay, {}, {}, 1};
    slow.delayMs = 300;
    server->injectFault(kYk, slow);
    logic->chooseFlowType(3);
    // Until the reply comes, the deposits stay in their own layout.
    logic->queryFlow();
    drainEvents();
    EXPECT_EQ(logic->state().tableType, QStringLiteral("入金记录"));
    ASSERT_TRUE(waitUntil([&] { return logic->state().tableType == QStringLiteral("盈亏记录"); }));
    EXPECT_EQ(typestrs(logic->state()), QStringList{QStringLiteral("交易盈亏")});
}

}  // namespace capital_flow_logic_test
}  // namespace
