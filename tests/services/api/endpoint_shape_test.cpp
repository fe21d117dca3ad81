// The endpoint shape against the devserver's two HTTP ports: each request goes to its own base
// whatever else is in flight, and every way a call can fail reaches onFail with its code.
#include <gtest/gtest.h>

#include <optional>

#include <QJsonObject>
#include <QTcpServer>

#include "common/services_config.h"
#include "dev_server.h"
#include "services/api/market_api.h"
#include "services/api/trade_info_api.h"
#include "support/test_support.h"
#include "utils/http/http_failure.h"
#include "utils/http/http_manager.h"

namespace {
namespace endpoint_shape_test {

// Each test starts signed in as the demo user. The host helpers compare the address a request was
// sent to with the port it should have used.
class EndpointShape : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
    }

    // Only the latest request on the path is looked at, so read it before another call to the same
    // path replaces it.
    QByteArray hostOf(const QString& path) const { return server->lastRequest(path).header("Host"); }
    static QByteArray host(quint16 port) { return "127.0.0.1:" + QByteArray::number(port); }

    QObject context;
};

// The first two paths belong to the quote port and the last two to the REST port; the first test
// checks this split.
const QString kTick = QStringLiteral("HqQueryApi/GetTick");
const QString kIndexes = QStringLiteral("HqQueryApi/GetStockMainMsg");
const QString kMarkets = QStringLiteral("ZadovodAvuVUD/trade/queryMarkets");
const QString kPool = QStringLiteral("ZadovodAvuVUD/trade/queryRqList");

// Contract numbers travel as one text with a comma after the number, as in "00001,".
ReqStockTick tickOf(const QString& contracts)
{
    ReqStockTick request;
    request.businType = 5;
    request.contractNo = contracts;
    return request;
}

}  // namespace endpoint_shape_test
}  // namespace

using endpoint_shape_test::EndpointShape;

TEST_F(EndpointShape, QuoteGetsAndRestPostsInFlightTogetherKeepTheirOwnBases)
{
    // One optional per call. A failure reports itself through ADD_FAILURE and leaves its optional
    // empty, so the wait below then fails as well.
    std::optional<RespStockTick> tick;
    std::optional<RespStockMarket> markets;
    std::optional<RespStockMarketIndex> indexes;
    std::optional<RespTradePoolList> pool;
    // All four leave in one turn of the event loop, quote and REST interleaved, so none has
    // finished when the next is sent.
    MarketApi::queryMarkets(&context, [&](const RespStockMarket& r) { markets = r; },
                            [](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    MarketApi::getStockTick(&context, endpoint_shape_test::tickOf(QStringLiteral("00001,")), [&](const RespStockTick& r) { tick = r; },
                            [](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    TradeInfoApi::getTradePoolList(&context, [&](const RespTradePoolList& r) { pool = r; },
                                   [](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    MarketApi::getStockMarketIndex(&context, [&](const RespStockMarketIndex& r) { indexes = r; },
                                   [](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return tick && markets && indexes && pool; }));

    const DevServer::Ports ports = server->ports();
    // If both ports were equal, the host checks below would prove nothing.
    ASSERT_NE(ports.rest, ports.quote);
    EXPECT_EQ(hostOf(endpoint_shape_test::kTick), host(ports.quote));
    EXPECT_EQ(hostOf(endpoint_shape_test::kIndexes), host(ports.quote));
    EXPECT_EQ(hostOf(endpoint_shape_test::kMarkets), host(ports.rest));
    EXPECT_EQ(hostOf(endpoint_shape_test::kPool), host(ports.rest));
    EXPECT_EQ(server->lastRequest(endpoint_shape_test::kTick).method, QByteArray("GET"));
    EXPECT_EQ(server->lastRequest(endpoint_shape_test::kMarkets).method, QByteArray("POST"));

    // The base is read when a request is sent: a service list that moves the quote server
    // redirects the next quote GET and no REST call.
    QTcpServer closed;
    // Listening and closing again yields a port number that nothing listens on, so a connection to
    // it is refused. The number has to be read before close().
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // The base ends in a slash because the paths have none in front. Setting the field is followed
    // by handToTransports(), which passes the new base on to the senders.
    ServicesConfig::quoteApiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort);
    ServicesConfig::handToTransports();
    std::optional<BaseResponse> moved;
    // Cleared so that the wait needs a new reply and does not end on the first one.
    markets.reset();
    MarketApi::getStockTick(&context, endpoint_shape_test::tickOf(QStringLiteral("00002,")), [](const RespStockTick&) { ADD_FAILURE(); },
                            [&](const BaseResponse& e) { moved = e; });
    MarketApi::queryMarkets(&context, [&](const RespStockMarket& r) { markets = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return moved && markets; }));
    // The refused connection shows that the quote GET went to the new base, while the markets call
    // still succeeds on the REST port.
    EXPECT_EQ(moved->code, BaseResponse::kClientFailureCode);
    EXPECT_EQ(hostOf(endpoint_shape_test::kMarkets), host(ports.rest));
}

TEST_F(EndpointShape, EveryKindOfFailureReachesOnFailWithItsCode)
{
    // Shorter than the 5000 ms wait in the loop, so the unanswered request times out after 2000
    // ms, while the test is still waiting for it.
    HttpManager::getInstance().setConnectTimeout(2000);
    struct Case {
        const char* name;
        // Run just before the case's own call, not when the list is built, so that one case's
        // fault cannot hit another case.
        std::function<void()> arrange;
        QString code;
        QString msg;
        bool hasDetail;  // the reason the reply does not fit is kept beside the translated msg
    };
    // Expected texts come from HttpFailure itself, so the test holds in whatever language they are
    // shown.
    const QString unreadable = HttpFailure{HttpFailure::Kind::Unreadable, {}}.userText();
    // The order matters. The replaced route and the moved base both stay in force for later cases,
    // so the case without a server comes last: after it, no pool request can reach the devserver.
    const QList<Case> cases = {
        {"server refusal",
         [&] { server->injectFault(endpoint_shape_test::kPool, {DevServer::FaultKind::Envelope, QStringLiteral("300"), QStringLiteral("暂停服务"), 1}); },
         QStringLiteral("300"), QStringLiteral("暂停服务"), false},
        {"HTTP 500",
         [&] { server->injectFault(endpoint_shape_test::kPool, {DevServer::FaultKind::Http500, {}, {}, 1}); },
         BaseResponse::kClientFailureCode, HttpFailure{HttpFailure::Kind::Status, {}}.userText(), false},
        {"not JSON",
         [&] { server->injectFault(endpoint_shape_test::kPool, {DevServer::FaultKind::Malformed, {}, {}, 1}); },
         BaseResponse::kClientFailureCode, unreadable, false},
        {"no answer",
         [&] { server->injectFault(endpoint_shape_test::kPool, {DevServer::FaultKind::NoAnswer, {}, {}, 1}); },
         BaseResponse::kClientFailureCode, HttpFailure{HttpFailure::Kind::Timeout, {}}.userText(), false},
        {"a success that does not fit its model",
         [&] {
             // The envelope is valid and its code "0" means success, but data is a text where the
             // model needs a list. The caller therefore sees the same code and message as for a
             // body that is not JSON, plus a detail.
             server->addRestRoute(endpoint_shape_test::kPool, [](const HttpRequest&) {
                 return DevServer::json(QJsonObject{{"code", "0"}, {"msg", ""}, {"data", "not a list"}});
             });
         },
         BaseResponse::kClientFailureCode, unreadable, true},
        {"no server",
         [&] {
             // The listener is closed when the lambda returns, before the request is sent, which
             // leaves the port without a server.
             QTcpServer closed;
             ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
             ServicesConfig::financeApiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
             ServicesConfig::handToTransports();
         },
         BaseResponse::kClientFailureCode, HttpFailure{HttpFailure::Kind::Connection, {}}.userText(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        bool succeeded = false;
        std::optional<BaseResponse> failure;
        // Success is recorded separately, because the wait ends on the failure alone.
        TradeInfoApi::getTradePoolList(&context, [&](const RespTradePoolList&) { succeeded = true; },
                                       [&](const BaseResponse& e) { failure = e; });
        ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }, 5000));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(failure->code, c.code);
        EXPECT_EQ(failure->msg, c.msg);
        // Cases marked false make no claim about the detail; it is simply not checked.
        if (c.hasDetail) {
            EXPECT_FALSE(failure->detail.isEmpty());
        }
        EXPECT_FALSE(overlay.loading);  // the pool load shows the indicator; every path hides it
    }

    // The quote GETs fail the same way.
    server->injectFault(endpoint_shape_test::kTick, {DevServer::FaultKind::Http500, {}, {}, 1});
    // Still reaches the devserver, because the last case moved only the finance base and not the
    // quote one.
    std::optional<BaseResponse> quoteFailure;
    MarketApi::getStockTick(&context, endpoint_shape_test::tickOf(QStringLiteral("00001,")), [](const RespStockTick&) { ADD_FAILURE(); },
                            [&](const BaseResponse& e) { quoteFailure = e; });
    ASSERT_TRUE(waitUntil([&] { return quoteFailure.has_value(); }));
    EXPECT_EQ(quoteFailure->code, BaseResponse::kClientFailureCode);
}

TEST_F(EndpointShape, AFailureForAClosedScreenIsDropped)
{
    server->injectFault(endpoint_shape_test::kPool, {DevServer::FaultKind::Envelope, QStringLiteral("300"), QStringLiteral("x"), 1});
    bool called = false;
    {
        // Destroyed at the end of this block, before the event loop has run, so the reply finds
        // its owner gone.
        QObject screen;
        TradeInfoApi::getTradePoolList(&screen, [&](const RespTradePoolList&) { called = true; },
                                       [&](const BaseResponse&) { called = true; });
    }
    // No callback can signal the end here, so the wait watches the server's request count and the
    // indicator, which has to be hidden even though the screen is gone.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(endpoint_shape_test::kPool) == 1 && !overlay.loading; }));
    // Lets anything still queued run first; otherwise a late callback would go unnoticed by the
    // check below.
    drainEvents();
    EXPECT_FALSE(called);
}
