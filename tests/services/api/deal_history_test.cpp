// Deal records and deal summary against the devserver, and the drop of stale replies.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>

#include "services/api/account_test_support.h"
#include "services/api/trade_info_api.h"
#include "services/bean/model_list.h"
#include "support/test_support.h"
#include "utils/http/http_manager.h"

namespace {
namespace deal_history_test {

const QString kDealPath = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");

class DealHistory : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
    }

    QObject context;
};

}  // namespace deal_history_test
}  // namespace

using deal_history_test::DealHistory;

TEST_F(DealHistory, DealRecordsOfARange)
{
    std::optional<RespStockOrderDealList> deals;
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(90), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList& d) { deals = d; }, {}, true);
    ASSERT_TRUE(waitUntil([&] { return deals.has_value(); }));
    // No filter travels as an empty text, not as null.
    EXPECT_TRUE(server->lastRequest(deal_history_test::kDealPath).body.startsWith(
        QStringLiteral(R"({"startDate":"%1","endDate":"%2","codeOrname":"","marketNo":)").arg(isoDaysAgo(90), isoDaysAgo(0)).toUtf8()));
    ASSERT_EQ(deals->data.size(), 24);
    EXPECT_EQ(deals->code, QStringLiteral("0"));
    EXPECT_FALSE(deals->data[0].innerCode.isEmpty());
    EXPECT_EQ(overlay.loadingShows, 1);

    // A filter by code, and a reload after a push without the indicator.
    const QString code = deals->data[0].contractNo;
    deals.reset();
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(90), isoDaysAgo(0), code}, [&](const RespStockOrderDealList& d) { deals = d; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return deals.has_value(); }));
    EXPECT_EQ(overlay.loadingShows, 1);
    for (const StockOrderDealInfo& d : deals->data)
        EXPECT_EQ(d.contractNo, code);
}

TEST_F(DealHistory, SummaryRowsAndAnEmptySummary)
{
    std::optional<QList<StockHzInfoModel>> summary;
    TradeInfoApi::getHzOrderDealList(&context, {isoDaysAgo(90), isoDaysAgo(0), QString(), QStringLiteral("42")},
                                     [&](const std::optional<QList<StockHzInfoModel>>& l) { summary = l.value_or(QList<StockHzInfoModel>{}); }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return summary.has_value(); }));
    EXPECT_TRUE(server->lastRequest(QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal"))
                    .body.startsWith(QStringLiteral(R"({"startTime":"%1","endTime":"%2","codeOrname":"","userid":"42",)")
                                         .arg(isoDaysAgo(90), isoDaysAgo(0)).toUtf8()));
    ASSERT_FALSE(summary->isEmpty());
    const StockHzInfoModel& row = summary->at(0);
    // The count comes as a number and reads as its whole-number text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]+$")).match(row.num).hasMatch()) << row.num.toStdString();
    EXPECT_FALSE(row.price.contains(QLatin1Char('e')));
    EXPECT_FALSE(row.tradeTypeName.isEmpty());

    // A summary reply without data is no summary, not a failure, and not an empty list either.
    bool answered = false;
    summary = QList<StockHzInfoModel>{};
    TradeInfoApi::getHzOrderDealList(&context, {QStringLiteral("2001-01-01"), QStringLiteral("2001-01-31"), QString(), QStringLiteral("42")},
                                     [&](const std::optional<QList<StockHzInfoModel>>& l) { summary = l; answered = true; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(summary.has_value());
}

TEST_F(DealHistory, FailuresReachTheFailureCallback)
{
    server->injectFault(deal_history_test::kDealPath, DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("500"), QStringLiteral("查询失败"), 1});
    std::optional<BaseResponse> failure;
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(30), isoDaysAgo(0), QString()}, {}, [&](const BaseResponse& e) { failure = e; }, true);
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure->msg, QStringLiteral("查询失败"));
    EXPECT_FALSE(overlay.loading);
}

// Overlapping loads used to replace the rows in arrival order, so an older range could show under
// a newer filter.
TEST_F(DealHistory, OnlyTheNewestOfOverlappingLoadsIsHandedOn)
{
    QList<int> arrived;
    ConsoleCapture console;
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(90), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList& d) { arrived.append(d.data.size()); }, {}, false);
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(20), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList& d) { arrived.append(d.data.size()); }, {}, false);
    // Another caller's load of the same endpoint is its own target and is not disturbed.
    QObject otherPage;
    bool otherArrived = false;
    TradeInfoApi::getOrderDealList(&otherPage, {isoDaysAgo(90), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList&) { otherArrived = true; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(deal_history_test::kDealPath) == 3 && console.all().contains(QStringLiteral("dropped")); }));
    ASSERT_TRUE(waitUntil([&] { return arrived.size() == 1 && otherArrived; }));
    drainEvents();
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_LT(arrived[0], 24);  // the 20-day range, not the older 90-day one
}

TEST_F(DealHistory, AStaleFailureAfterANewerSuccessIsDropped)
{
    // Long enough that the newer request, answered at once, never times out on a busy machine.
    constexpr int kTimeoutMs = 2500;
    HttpManager::getInstance().setConnectTimeout(kTimeoutMs);
    server->injectFault(deal_history_test::kDealPath, DevServer::Fault{DevServer::FaultKind::NoAnswer, {}, {}, 1});
    QStringList events;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(90), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList&) { events.append(QStringLiteral("old rows")); },
                                   [&](const BaseResponse&) { events.append(QStringLiteral("old failure")); }, false);
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(deal_history_test::kDealPath) == 1; }, 20000));
    TradeInfoApi::getOrderDealList(&context, {isoDaysAgo(20), isoDaysAgo(0), QString()},
                                   [&](const RespStockOrderDealList&) { events.append(QStringLiteral("new rows")); },
                                   [&](const BaseResponse&) { events.append(QStringLiteral("new failure")); }, false);
    ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }, 20000));
    // The first load times out later; its failure must not toast over the newer rows.
    waitUntil([&] { return sinceFirst.elapsed() > kTimeoutMs + 1000; }, 20000);
    EXPECT_EQ(events, QStringList{QStringLiteral("new rows")});
}
