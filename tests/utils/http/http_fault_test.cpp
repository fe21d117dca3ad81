// Servers that misbehave: error statuses, redirects, trickling and oversized replies, and what the
// user and the run's log get to see of them. Real loopback HTTP throughout; where the devserver
// cannot misbehave the way a test needs, a small scripted server answers instead.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "common/services_config.h"
#include "services/api/api_call.h"
#include "services/api/common_api.h"
#include "support/test_support.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {
namespace http_fault_test {

// Answers every request on its port with `answer(socket)` once the request's head and body are in.
// Counts connections and requests, so a test can tell that nobody came.
class ScriptedServer final {
public:
    using Answer = std::function<void(QTcpSocket*)>;

    // Listens on a loopback port the system picks, so several servers can run side by side in one
    // test. Everything runs from the event loop of the test's own thread: the server answers only
    // while the test waits in something that processes events.
    explicit ScriptedServer(Answer answer) : m_answer(std::move(answer))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { ++disconnections; });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onReadable(socket); });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    // Ends in a slash because request paths are appended to it as they are; the redirect test
    // chops the slash off to get the bare origin.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }

    int connections = 0;
    int disconnections = 0;
    int requests = 0;

private:
    // Collects a socket's bytes until one whole request is in, since a request may arrive in
    // several pieces. With the blank line found at byte 200 and a Content-Length of 50, it answers
    // once 254 bytes are there: 200 of head, 4 of separator, 50 of body.
    void onReadable(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Stays 0 when no length is announced, so a GET is complete as soon as its head is.
        qsizetype length = 0;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes along with the space after the colon. The name is compared in lower case because
        // header names ignore case, and 15 is the length of "content-length:".
        for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length)
            return;
        // Emptied before answering, so that the next request on a kept connection starts with a
        // buffer of its own.
        buffer.clear();
        ++requests;
        m_answer(socket);
    }

    QTcpServer m_server;
    Answer m_answer;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// What came of one request. If neither callback ran before the wait ended, done is still false,
// which is why tests check it before they trust the other fields.
struct Outcome {
    bool done = false;
    bool success = false;
    BaseResponse reply;
};

// A POST through the endpoint pattern with the secrets a login or a card request carries.
Outcome postSecrets(const QString& path, int waitMs = 20000)
{
    Outcome out;
    QObject context;
    ApiCall::post<BaseResponse>(&context, path, true,
                  ParamMap{{QStringLiteral("email"), QStringLiteral("demo@example.com")},
                           {QStringLiteral("pwd"), QStringLiteral("DIGEST-0F1E2D")},
                           {QStringLiteral("code"), QStringLiteral("MAILCODE-4711")},
                           {QStringLiteral("cardNo"), QStringLiteral("6217000099998888")}},
                  ApiCall::envelope, [&](const BaseResponse& r) { out = {true, true, r}; },
                  [&](const BaseResponse& r) { out = {true, false, r}; });
    // The result of the wait is not reported here; a time-out shows up to the caller as done ==
    // false.
    waitUntil([&] { return out.done; }, waitMs);
    return out;
}

// The first three are sent by postSecrets(), and the last is the token that SetUp() stores. The
// e-mail address is sent too but is not in this list, so these checks say nothing about it.
const QStringList kSecrets = {QStringLiteral("DIGEST-0F1E2D"), QStringLiteral("MAILCODE-4711"),
                              QStringLiteral("6217000099998888"), QStringLiteral("TOKEN-SECRET-77")};

// Checks every secret even after one has failed, so a single run names all those that leaked and
// where.
void expectNoSecretIn(const QString& text, const char* where)
{
    for (const QString& secret : kSecrets)
        EXPECT_FALSE(text.contains(secret)) << where << " shows " << secret.toStdString();
}

// Switches the client's texts to English for one scope.
class EnglishTexts final {
public:
    EnglishTexts() { Translator::setLocale(QStringLiteral("en"), QStringLiteral("US")); }
    // The default locale is put back last, so it stands whatever setLocale() does to it.
    ~EnglishTexts()
    {
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        QLocale::setDefault(m_previous);
    }

private:
    // Default-constructed, so it holds the default locale in force before the constructor's body
    // switches to English.
    QLocale m_previous;
};

}  // namespace http_fault_test
}  // namespace

class HttpFaultTest : public DevServerTest {
protected:
    // Stores the token that kSecrets lists, so a log that printed the session's token would be
    // caught in any test that calls expectNoSecretIn().
    void SetUp() override
    {
        DevServerTest::SetUp();
        PrefKeys::token.set(QStringLiteral("TOKEN-SECRET-77"));
        PrefKeys::userId.set(42);
    }
};

// Runs four kinds of failure through the same POST. Each must reach the error callback with the
// client's own code and a readable text, while the technical reason goes to the log alone.
TEST_F(HttpFaultTest, FailuresShowATranslatedTextAndLogNoAddressOrSecret)
{
    // Keeps the case without an answer well inside the 20 seconds that postSecrets() waits.
    HttpManager::getInstance().setConnectTimeout(2000);
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // is refused at once.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString refusedBase = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();

    struct Case {
        const char* name;
        // Runs after the base address has been reset, so the "refused" case can replace it.
        std::function<void()> arrange;
        QString path;
        QString shown;     // the user's text (Chinese, the default)
        QString reason;    // what the log must say about it
    };
    const QList<Case> cases = {
        {"HTTP 500", [&] { server->injectFault(QStringLiteral("dev/echo"), {DevServer::FaultKind::Http500, {}, {}, 1}); },
         QStringLiteral("dev/echo"), QStringLiteral("服务器暂时无法处理请求，请稍后重试"),
         QStringLiteral("HTTP 500 Internal Server Error")},
        {"HTTP 404", [] {}, QStringLiteral("dev/nowhere"), QStringLiteral("服务器暂时无法处理请求，请稍后重试"),
         QStringLiteral("HTTP 404 Not Found")},
        {"no answer", [&] { server->injectFault(QStringLiteral("dev/echo"), {DevServer::FaultKind::NoAnswer, {}, {}, 1}); },
         QStringLiteral("dev/echo"), QStringLiteral("请求超时，请稍后重试"), QStringLiteral("connectionTimeout")},
        {"refused", [&] { useRestBase(refusedBase); }, QStringLiteral("dev/echo"),
         QStringLiteral("网络连接失败，请检查网络后重试"), QStringLiteral("connectionError")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the working server again; without this, whatever base an earlier
        // case chose would carry over.
        useRestBase(server->restBaseUrl());
        c.arrange();
        // A new log for each case, so that a reason found in it belongs to this request.
        RunLogFile log;
        const http_fault_test::Outcome out = http_fault_test::postSecrets(c.path);
        ASSERT_TRUE(out.done);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.reply.code, QStringLiteral("999999"));
        EXPECT_EQ(out.reply.msg, c.shown);
        // The user's text must not give away the server's address, though the log names it.
        EXPECT_FALSE(out.reply.msg.contains(QStringLiteral("127.0.0.1")));
        EXPECT_FALSE(overlay.loading);
        http_fault_test::expectNoSecretIn(out.reply.msg, "the message");

        const QString text = log.text();
        http_fault_test::expectNoSecretIn(text, "the log");
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        // The failure block names the request by base and path, without its query.
        EXPECT_TRUE(text.contains(HttpManager::getInstance().restBaseUrl() + c.path + QStringLiteral("\n- METHOD: POST")));
        EXPECT_FALSE(text.contains(QStringLiteral("?email=")));
    }

    // The same failure in English.
    http_fault_test::EnglishTexts english;
    // The last case left the base at the refused port, so it has to point at the server again.
    useRestBase(server->restBaseUrl());
    server->injectFault(QStringLiteral("dev/echo"), {DevServer::FaultKind::Http500, {}, {}, 1});
    EXPECT_EQ(http_fault_test::postSecrets(QStringLiteral("dev/echo")).reply.msg,
              QStringLiteral("The server could not handle the request. Please try again later."));
}

// Tells the two time limits apart: one that any arriving byte keeps from firing, and one on the
// request as a whole.
TEST_F(HttpFaultTest, ATricklingServerIsCutOffAtTheDeadline)
{
    // A byte every 100 ms never lets the idle time-out (600 ms) fire.
    http_fault_test::ScriptedServer trickler([](QTcpSocket* socket) {
        // Promises 100000 bytes but sends one, then one more every 100 ms. The whole body would
        // take nearly three hours, so only the client can end this.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
        // A child of the socket, so it goes when the socket does and cannot write to a deleted
        // one.
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
        timer->start(100);
    });
    useRestBase(trickler.baseUrl());
    // The trickle keeps the connection inside its time-out; the deadline ends it.
    HttpManager::getInstance().setConnectTimeout(5000);
    // Far below the 5000 ms above, so the deadline is the limit that ends the request. About 15
    // bytes of body have come by then.
    HttpManager::getInstance().setRequestDeadline(1500);
    RunLogFile log;
    // Ten seconds is ample for a 1.5 s deadline; should the deadline not work, the test fails here
    // instead of waiting for the trickle.
    const http_fault_test::Outcome out = http_fault_test::postSecrets(QStringLiteral("slow"), 10000);
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.reply.code, QStringLiteral("999999"));
    EXPECT_EQ(out.reply.msg, QStringLiteral("请求超时，请稍后重试"));
    EXPECT_FALSE(overlay.loading);
    // The client hung up; the server is not kept busy either.
    EXPECT_TRUE(waitUntil([&] { return trickler.disconnections == 1; }));
    EXPECT_TRUE(log.text().contains(QStringLiteral("no whole reply within 1.5 s")));
    http_fault_test::expectNoSecretIn(log.text(), "the log");
}

// The same oversized body is sent in two ways, because a client can refuse one by its announced
// length but has to count the bytes of the other.
TEST_F(HttpFaultTest, RepliesOverTheLimitFailCleanly)
{
    HttpManager::getInstance().setMaxReplyBytes(1024 * 1024);
    // Three times the limit. The JSON around it is well formed, so size is the one reason left for
    // the reply to fail.
    const QByteArray filler(3 * 1024 * 1024, 'x');
    const QByteArray bigJson = R"({"code":0,"msg":"","data":")" + filler + R"("})";

    // Announced by its length (the devserver), and streamed without one until the server closes.
    server->addRestRoute(QStringLiteral("dev/huge"), [&](const HttpRequest&) {
        HttpResponse r;
        r.body = bigJson;
        return r;
    });
    http_fault_test::ScriptedServer streamer([&](QTcpSocket* socket) {
        // Without a Content-Length the body ends where the connection does, so its size is not
        // known beforehand.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        socket->write(bigJson);
        // Closes only after the pending bytes have been written, so the reply is not cut short by
        // the server.
        socket->disconnectFromHost();
    });
    // The scripted server does not look at the path, so the one request serves both bases.
    for (const QString& base : {server->restBaseUrl(), streamer.baseUrl()}) {
        SCOPED_TRACE(base.toStdString());
        useRestBase(base);
        RunLogFile log;
        const http_fault_test::Outcome out = http_fault_test::postSecrets(QStringLiteral("dev/huge"));
        ASSERT_TRUE(out.done);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.reply.code, QStringLiteral("999999"));
        EXPECT_EQ(out.reply.msg, QStringLiteral("服务器返回的数据过大，无法读取"));
        EXPECT_FALSE(overlay.loading);
        const QString text = log.text();
        EXPECT_TRUE(text.contains(QStringLiteral("replyTooLarge")));
        // 1048576 is the 1024 * 1024 set above: the log names the limit and not the size of the
        // reply.
        EXPECT_TRUE(text.contains(QStringLiteral("the reply exceeds 1048576 bytes")));
        // A log that took in even part of the 3 MiB body would soon pass this bound.
        EXPECT_LT(text.size(), 16 * 1024);
    }
}

// The log shortens a long body, but the caller must still receive the whole of it.
TEST_F(HttpFaultTest, ALongBodyIsPrintedShortWithItsSize)
{
    QJsonArray rows;
    // The codes are padded to five digits, from 00000.HK to 03999.HK, so the first and last rows
    // can be looked for in the log by name.
    for (int i = 0; i < 4000; ++i)
        rows.append(QJsonObject{{QStringLiteral("innerCode"), QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0'))},
                                {QStringLiteral("name"), QStringLiteral("股票%1").arg(i)},
                                {QStringLiteral("lastPrice"), 10.0 + i}});
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), rows}})
                                .toJson(QJsonDocument::Compact);
    // Makes sure the body is far beyond the 4096 characters that get printed; otherwise the checks
    // below would prove nothing.
    ASSERT_GT(body.size(), 100 * 1024);
    server->addRestRoute(QStringLiteral("dev/rows"), [&](const HttpRequest&) {
        HttpResponse r;
        r.body = body;
        return r;
    });
    RunLogFile log;
    const http_fault_test::Outcome out = http_fault_test::postSecrets(QStringLiteral("dev/rows"));
    ASSERT_TRUE(out.success);
    EXPECT_EQ(out.reply.data.toArray().size(), 4000);  // the caller gets all of it

    const QString text = log.text();
    // The total is in bytes and the part shown is in characters. The two differ here, as each
    // Chinese character in the names takes three bytes in UTF-8.
    const QString note = QStringLiteral("… (%1 bytes in all; the first 4096 characters are shown)").arg(body.size());
    EXPECT_TRUE(text.contains(note)) << text.right(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("00000.HK")));
    // The last row lies far behind the cut, so finding it would mean the body was printed in full.
    EXPECT_FALSE(text.contains(QStringLiteral("03999.HK")));
    EXPECT_LT(text.size(), 16 * 1024);
}

// Following a redirect would carry the request to an address the server chose. The second server
// therefore answers with a success, so that a followed redirect would show both in the result and
// in its connection count.
TEST_F(HttpFaultTest, RedirectsAreFailuresAndAreNeverFollowed)
{
    http_fault_test::ScriptedServer elsewhere([](QTcpSocket* socket) {
        // The 11 bytes announced are the ten of {"code":0} and the line feed.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"code\":0}\n");
    });
    // Read by the server's answer at the time of each request, so it has to be set before the
    // request is sent.
    int status = 0;
    http_fault_test::ScriptedServer redirecting([&](QTcpSocket* socket) {
        // The target echoes the query back, as a careless server would.
        socket->write(QStringLiteral("HTTP/1.1 %1 Moved\r\nLocation: %2collect?token=TOKEN-SECRET-77&pwd=DIGEST-0F1E2D"
                                     "\r\nContent-Length: 0\r\n\r\n")
                          .arg(status)
                          .arg(elsewhere.baseUrl())
                          .toLatin1());
    });
    useRestBase(redirecting.baseUrl());
    for (const int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        status = code;
        RunLogFile log;
        const http_fault_test::Outcome out = http_fault_test::postSecrets(QStringLiteral("login"));
        ASSERT_TRUE(out.done);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(out.reply.code, QStringLiteral("999999"));
        EXPECT_EQ(out.reply.msg, QStringLiteral("服务器暂时无法处理请求，请稍后重试"));
        EXPECT_FALSE(overlay.loading);
        // chopped(1) takes off the final slash, so the expected text has the origin followed
        // directly by "not followed". A log line that went on with the target's path and query
        // would not match.
        EXPECT_TRUE(log.text().contains(QStringLiteral("redirect to %1 not followed").arg(elsewhere.baseUrl().chopped(1))));
        http_fault_test::expectNoSecretIn(log.text(), "the log");
    }

    // A GET (the service list goes this way) is not followed either.
    status = 302;
    bool done = false;
    QJsonValue body;
    QObject context;
    HttpManager::getInstance()
        .get(redirecting.baseUrl(), QStringLiteral("svrapi/server/c3RvY2s=/2"), false, {}, HttpManager::ReplyType::PlainText, &context,
             [&](const QJsonValue& v) {
                 body = v;
                 done = true;
             });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(BaseResponse::fromBody(body).code, QStringLiteral("999999"));

    // Lets a connection still on its way to the other server arrive and be counted before the
    // check that there was none.
    drainEvents();
    EXPECT_EQ(elsewhere.connections, 0);
    // Five POSTs and one GET, each sent exactly once: a failed redirect is not retried.
    EXPECT_EQ(redirecting.requests, 6);
}

// The service list carries the broker's password, so its body must stay out of the log both as
// sent and as deciphered.
TEST_F(HttpFaultTest, TheServiceListIsNeverPrinted)
{
    server->setBroker({QStringLiteral("127.0.0.1"), 5672, QStringLiteral("feeduser"), QStringLiteral("BROKER-PASS-5150")});
    useServerAsBootstrap();
    RunLogFile log;
    // Has no value until the success callback runs. The error callback is left empty, so a failure
    // shows as a time-out of the wait below.
    std::optional<RespServicesConfig> list;
    QObject context;
    CommonApi::getServicesConfig(&context, 1, [&](const RespServicesConfig& r) { list = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return list.has_value(); }));
    ASSERT_TRUE(ServicesConfig::applyServiceList(*list));
    // Shows that the password really reached the client; without this, its absence from the log
    // would mean little.
    EXPECT_EQ(ServicesConfig::mqPassword, QStringLiteral("BROKER-PASS-5150"));

    // The body as it went over the wire, fetched past the client and its log.
    QNetworkAccessManager raw;
    QNetworkReply* reply = raw.get(QNetworkRequest(QUrl(server->restBaseUrl() + QStringLiteral("svrapi/server/c3RvY2s=/2"))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    const QByteArray enciphered = reply->readAll();
    reply->deleteLater();
    // Long enough for the first 64 bytes to be a distinctive piece to search for.
    ASSERT_GT(enciphered.size(), 64);
    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral("svrapi/server/c3RvY2s=/2")));
    // The exchange itself is logged, so the missing body is not merely the sign of an empty log.
    EXPECT_TRUE(text.contains(QStringLiteral("- STATUS: 200")));
    EXPECT_FALSE(text.contains(QStringLiteral("- BODY:")));
    EXPECT_FALSE(text.contains(QStringLiteral("BROKER-PASS-5150")));
    EXPECT_FALSE(text.contains(QString::fromLatin1(enciphered.left(64))));
}
