// Newest-request-wins per target: the helper alone, then overlapping loads over real HTTP.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "dev_server.h"
#include "services/api/reply_sequence.h"
#include "services/api/trade_info_api.h"
#include "support/test_support.h"
#include "utils/http/http_manager.h"

TEST(ReplySequence, OnlyTheNewestLoadOfATargetDelivers)
{
    ReplySequence sequence;
    QObject screen;
    QObject otherScreen;
    QStringList delivered;
    const auto load = [&](const QObject* context, const QString& name, const QString& tag) {
        return sequence.latestOnly(context, name, std::function<void(const QString&)>(
                                                      [&delivered, tag](const QString& body) { delivered.append(tag + body); }));
    };
    auto first = load(&screen, "positions", "1:");
    auto second = load(&screen, "positions", "2:");
    auto elsewhere = load(&otherScreen, "positions", "o:");
    auto otherTarget = load(&screen, "orders", "x:");
    EXPECT_EQ(sequence.pending(), 4);

    second("new");
    first("old");  // arrives last but was asked first
    elsewhere("a");
    otherTarget("b");
    EXPECT_EQ(delivered, (QStringList{"2:new", "o:a", "x:b"}));
    EXPECT_EQ(sequence.pending(), 0) << "finished targets are forgotten";

    // In order, every load delivers.
    auto third = load(&screen, "positions", "3:");
    third("c");
    auto fourth = load(&screen, "positions", "4:");
    fourth("d");
    EXPECT_EQ(delivered.mid(3), (QStringList{"3:c", "4:d"}));
}

class OverlappingLoads : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
    }
};

TEST_F(OverlappingLoads, AnOlderPositionReplyArrivingLateIsDropped)
{
    // Long enough that the second load, answered at once, never times out on a busy machine.
    constexpr int kTimeoutMs = 2000;
    HttpManager::getInstance().setConnectTimeout(kTimeoutMs);
    QObject mainLogic;
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // The first load hangs until its time-out turns it into a failure that arrives after the
    // second load's reply; without a sequence it would reach the failure callback last.
    server->injectFault(QStringLiteral("queryStockHolding"), {DevServer::FaultKind::NoAnswer, {}, {}, 1});
    int successes = 0;
    int failures = 0;
    TradeInfoApi::getTradePositionList(&mainLogic, 1, [&](const RespStockPositionList&) { ++successes; },
                                       [&](const BaseResponse&) { ++failures; }, false);
    ASSERT_TRUE(waitUntil([&] { return server->requests().size() == 1; }));
    TradeInfoApi::getTradePositionList(&mainLogic, 0, [&](const RespStockPositionList&) { ++successes; },
                                       [&](const BaseResponse&) { ++failures; }, false);
    ASSERT_TRUE(waitUntil([&] { return successes == 1; }, 20000));
    waitUntil([&] { return sinceFirst.elapsed() > kTimeoutMs + 1000; }, 20000);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(successes, 1);

    // Alone, the hanging load does report its failure.
    server->injectFault(QStringLiteral("queryStockHolding"), {DevServer::FaultKind::NoAnswer, {}, {}, 1});
    std::optional<BaseResponse> failure;
    TradeInfoApi::getTradePositionList(&mainLogic, 0, {}, [&](const BaseResponse& r) { failure = r; }, false);
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }, 20000));
    EXPECT_EQ(failure->code, BaseResponse::kClientFailureCode);
}

TEST_F(OverlappingLoads, TwoScreensLoadingOneEndpointBothGetTheirReply)
{
    QObject ordersTab;
    QObject historyTab;
    int replies = 0;
    ReqStockOrderList current;
    current.type = 1;
    ReqStockOrderList history;
    history.type = 2;
    TradeInfoApi::getTradeOrderList(&ordersTab, current, [&](const RespStockOrderList&) { ++replies; }, {}, false);
    TradeInfoApi::getTradeOrderList(&historyTab, history, [&](const RespStockOrderList&) { ++replies; }, {}, false);
    TradeInfoApi::getTradeOrderList(&ordersTab, history, [&](const RespStockOrderList&) { ++replies; }, {}, false);
    ASSERT_TRUE(waitUntil([&] { return replies == 3; }));
}
