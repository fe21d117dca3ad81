// HttpManager and the endpoint calling pattern against the devserver over real loopback HTTP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include "common/market_clock.h"
#include "common/services_config.h"
#include "config/build_config.h"
#include "dev_server.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "services/api/api_call.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/session_expiry.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translator.h"

namespace {
namespace http_manager_test {

// Drives the HTTP client from the caller's side and checks each exchange at one or both ends: what
// the callback receives and what the devserver recorded. Replies arrive asynchronously, so a test
// starts a call, lets waitUntil run until a flag changes, and only then asserts. Calls made
// through ApiCall sort a reply into a success or a failure callback, which fills an Outcome; calls
// made directly on HttpManager hand over the bare value. The tests share the fixture's devserver,
// the stored preferences and the overlay and navigator recorders, so routes, faults and the e-mail
// login have to be set before the call that should meet them.
struct Outcome {
    bool done = false;
    bool success = false;
    BaseResponse reply;
};

// Posts through the endpoint pattern and waits for exactly one callback.
Outcome postAndWait(const QString& path, ParamMap params = {}, bool withLoading = true, QObject* context = nullptr)
{
    // Both callbacks write here by reference. ownContext is declared after it and so is destroyed
    // first, which ends the call's context before the Outcome it would write to is gone.
    Outcome out;
    QObject ownContext;
    ApiCall::post<BaseResponse>(
        context ? context : &ownContext, path, withLoading, std::move(params), ApiCall::envelope,
        [&](const BaseResponse& r) { out = {true, true, r}; },
        [&](const BaseResponse& r) { out = {true, false, r}; });
    // The result of the wait is not passed on. If no callback comes within 20 seconds, done stays
    // false, so callers assert on done, on success or on the reply's code.
    waitUntil([&] { return out.done; }, 20000);
    return out;
}

// A body that is not a JSON object comes back as an empty object, so a malformed request shows up
// in the tests as missing keys.
QJsonObject jsonBody(const HttpRequest& r)
{
    return QJsonDocument::fromJson(r.body).object();
}

}  // namespace http_manager_test
}  // namespace

// Adds nothing to DevServerTest; the server, overlay and navigator used below are the base
// fixture's.
class HttpManagerTest : public DevServerTest {};

TEST_F(HttpManagerTest, PostCarriesCommonParametersInBodyAndQueryInOrder)
{
    PrefKeys::userId.set(4242);
    // The plus and the slash make the token sensitive to encoding: a plus sent raw in a query is
    // often read as a space.
    PrefKeys::token.set(QStringLiteral("tok+en/1"));
    const http_manager_test::Outcome out = http_manager_test::postAndWait(QStringLiteral("dev/echo"),
                                    ParamMap{{QStringLiteral("stockCode"), QStringLiteral("00700")},
                                             {QStringLiteral("token"), QStringLiteral("caller")},
                                             {QStringLiteral("uid"), 1}});
    ASSERT_TRUE(out.success) << out.reply.msg.toStdString();
    // The body is compared below as raw bytes because QJsonObject keeps its keys sorted, so a
    // parsed body could not show the order in which they were sent.
    const HttpRequest& req = server->requests().last();
    EXPECT_EQ(req.method, "POST");
    // The caller's keys first, the common ones after in the server's order; the caller's token and
    // uid are replaced in place by the stored ones.
    EXPECT_EQ(req.body, QByteArray(R"({"stockCode":"00700","token":"tok+en/1","uid":4242,"marketNo":")")
                            + BuildConfig::kClientKind + R"(","versionNo":"20203","lang":"en"})");
    const QUrlQuery q = req.query;
    // QUrlQuery's default decoding leaves an encoded plus as %2B; FullyDecoded is needed to
    // compare with the stored text.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok+en/1"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("uid")), QStringLiteral("4242"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("versionNo")), QStringLiteral("20203"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("stockCode")), QStringLiteral("00700"));
    EXPECT_EQ(req.header("Content-Type"), "application/json;Charset=UTF-8");
    EXPECT_EQ(req.header("Accept-Language"), "zh,zh-cn");
    // Qt asks for gzip itself (and then inflates); it was not set by hand.
    EXPECT_TRUE(req.header("Accept-Encoding").contains("gzip"));
}

TEST_F(HttpManagerTest, PostWithoutParametersStillSendsTheFiveCommonOnesWithEmptyDefaults)
{
    const http_manager_test::Outcome out = http_manager_test::postAndWait(QStringLiteral("dev/echo"));
    ASSERT_TRUE(out.success);
    const QJsonObject body = http_manager_test::jsonBody(server->requests().last());
    // The key count is what proves that the token was sent at all: toString() below gives an empty
    // string for a missing key as well.
    EXPECT_EQ(body.keys().size(), 5);
    EXPECT_EQ(body.value(QStringLiteral("token")).toString(), QString());
    // The default of -1 tells a missing or non-numeric uid from a real 0.
    EXPECT_EQ(body.value(QStringLiteral("uid")).toInt(-1), 0);
    EXPECT_EQ(server->requests().last().query.queryItems().size(), 5);
}

TEST_F(HttpManagerTest, EnvelopeRuleDecidesWhichCallbackRuns)
{
    // The expected code is text, because the reply's code is compared as a string whichever JSON
    // type the server used.
    struct Case {
        QByteArray body;
        bool success;
        QString code;
        QString msg;
    };
    // Success needs a code whose text is exactly "0". The number 0 and the string "0" both pass,
    // while "000000" fails although it is zero as a number. A missing code reads as "null" and
    // fails, and a missing or null msg becomes an empty string without changing the outcome.
    const std::vector<Case> cases = {
        {R"({"code":0,"msg":"ok","data":{"a":1}})", true, QStringLiteral("0"), QStringLiteral("ok")},
        {R"({"code":"0","data":null})", true, QStringLiteral("0"), QString()},
        {R"({"code":"000000","msg":"x"})", false, QStringLiteral("000000"), QStringLiteral("x")},
        {R"({"code":1,"msg":"refused"})", false, QStringLiteral("1"), QStringLiteral("refused")},
        {R"({"msg":"no code"})", false, QStringLiteral("null"), QStringLiteral("no code")},
        {R"({"code":"0","msg":null})", true, QStringLiteral("0"), QString()},
    };
    for (const Case& c : cases) {
        // Each turn registers the same path again, and the newest handler has to answer. The
        // handler holds its own copy of the body, so it does not depend on the loop variable.
        server->addRestRoute(QStringLiteral("dev/fixed"), [body = c.body](const HttpRequest&) {
            HttpResponse r;
            r.body = body;
            return r;
        });
        const http_manager_test::Outcome out = http_manager_test::postAndWait(QStringLiteral("dev/fixed"));
        // A wait that ran out also leaves success false, which would look right for the failing
        // cases, so done is asserted first.
        ASSERT_TRUE(out.done) << c.body.constData();
        EXPECT_EQ(out.success, c.success) << c.body.constData();
        EXPECT_EQ(out.reply.code, c.code) << c.body.constData();
        EXPECT_EQ(out.reply.msg, c.msg) << c.body.constData();
    }
}

TEST_F(HttpManagerTest, ClientSideFailuresBecomeTheFailureEnvelopeAndHideLoading)
{
    // Bounds the no-answer case: the client has to give up by itself well within the 20 seconds
    // postAndWait allows.
    HttpManager::getInstance().setConnectTimeout(2000);
    const std::vector<std::pair<const char*, DevServer::FaultKind>> faults = {
        {"http500", DevServer::FaultKind::Http500},
        {"malformed", DevServer::FaultKind::Malformed},
        {"noanswer", DevServer::FaultKind::NoAnswer},
    };
    for (const auto& [name, kind] : faults) {
        // Starts each turn with no fault left over, so that the reply can only come from the kind
        // named here.
        server->clearFaults();
        server->injectFault(QStringLiteral("dev/echo"), DevServer::Fault{kind, {}, {}, 1});
        const http_manager_test::Outcome out = http_manager_test::postAndWait(QStringLiteral("dev/echo"));
        ASSERT_TRUE(out.done) << name;
        EXPECT_FALSE(out.success) << name;
        // An HTTP error, an unparsable body and silence all end in the one code the client gives
        // itself, with a message and null data, so a caller needs no separate path for them.
        EXPECT_EQ(out.reply.code, QStringLiteral("999999")) << name;
        EXPECT_FALSE(out.reply.msg.isEmpty()) << name;
        EXPECT_TRUE(out.reply.data.isNull()) << name;
        EXPECT_FALSE(overlay.loading) << name;
    }

    // A refused port: nobody listens there any more.
    QTcpServer probe;
    // Listening without a port number lets the system pick a free one, so the port cannot be the
    // devserver's.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Has to be read before close(), because serverPort() returns 0 once the socket no longer
    // listens.
    const quint16 port = probe.serverPort();
    probe.close();
    useRestBase(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    const http_manager_test::Outcome refused = http_manager_test::postAndWait(QStringLiteral("dev/echo"));
    EXPECT_EQ(refused.reply.code, QStringLiteral("999999"));
    EXPECT_FALSE(refused.reply.msg.isEmpty());
    EXPECT_FALSE(overlay.loading);
}

TEST_F(HttpManagerTest, LoadingIsNotCountedTheFirstFinishedCallHidesIt)
{
    // This call is left hanging until the 2000 ms timeout, which keeps it in flight while the fast
    // one below starts and finishes.
    server->injectFault(QStringLiteral("dev/slow"), DevServer::Fault{DevServer::FaultKind::NoAnswer, {}, {}, 1});
    HttpManager::getInstance().setConnectTimeout(2000);
    QObject context;
    bool slowDone = false;
    // Both callbacks set the same flag, because only the moment the call ends matters here, not
    // how.
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/slow"), true, {}, ApiCall::envelope, [&](const BaseResponse&) { slowDone = true; },
                  [&](const BaseResponse&) { slowDone = true; });
    const http_manager_test::Outcome fast = http_manager_test::postAndWait(QStringLiteral("dev/echo"));
    EXPECT_TRUE(fast.success);
    // With the slow call still open, the hidden overlay checked next can only be the fast call's
    // doing.
    EXPECT_FALSE(slowDone);
    EXPECT_FALSE(overlay.loading);
    // Each call asked for the overlay once, two in all, yet a single finish was enough to hide it.
    EXPECT_EQ(overlay.loadingShows, 2);
    // Waits for the slow call to end while slowDone and context still exist, since its callbacks
    // write to the flag by reference.
    waitUntil([&] { return slowDone; }, 5000);
}

TEST_F(HttpManagerTest, ReplyForAClosedScreenIsDroppedButLoadingHides)
{
    bool called = false;
    {
        // The context object stands for the screen. The inner block destroys it as soon as the
        // call is started, before the event loop has run to deliver a reply.
        QObject screen;
        ApiCall::post<BaseResponse>(&screen, QStringLiteral("dev/echo"), true, {}, ApiCall::envelope, [&](const BaseResponse&) { called = true; },
                      [&](const BaseResponse&) { called = true; });
    }
    // No callback is expected, so the wait goes by side effects: the request has reached the
    // server and the overlay has gone again.
    waitUntil([&] { return !server->requests().isEmpty() && !overlay.loading; }, 5000);
    // Gives a callback that was wrongly queued the chance to run before its absence is asserted.
    drainEvents();
    EXPECT_FALSE(called);
    EXPECT_FALSE(overlay.loading);
}

TEST_F(HttpManagerTest, GetSendsOnlyItsQueryOnTheGivenBase)
{
    bool done = false;
    QJsonValue body;
    QObject context;
    // A direct get() has a single callback and applies no envelope rule, so the value received is
    // the whole reply with code and data still in it.
    HttpManager::getInstance()
        .get(HttpManager::getInstance().quoteBaseUrl(), QStringLiteral("dev/echo"), false, ParamMap{{QStringLiteral("isDelay"), 0}},
             HttpManager::ReplyType::Json, &context, [&](const QJsonValue& v) {
                 body = v;
                 done = true;
             });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The echo route reports the method and query it saw inside data, so the request can be
    // checked from the reply alone.
    const QJsonObject data = body.toObject().value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
    const QJsonObject query = data.value(QStringLiteral("query")).toObject();
    // Comparing the full key list shows that the five common parameters a POST adds are left off a
    // GET.
    EXPECT_EQ(query.keys(), QStringList{QStringLiteral("isDelay")});

    // Plain text replies are handed over as they are.
    done = false;
    // The same endpoint is read as PlainText here, so the value is one JSON string holding the
    // unparsed body instead of an object.
    HttpManager::getInstance().get(server->restBaseUrl(), QStringLiteral("dev/echo"), false, {}, HttpManager::ReplyType::PlainText,
                                   &context, [&](const QJsonValue& v) {
                                       body = v;
                                       done = true;
                                   });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(body.isString());
    EXPECT_TRUE(body.toString().startsWith(QStringLiteral("{\"code\":\"0\"")));
}

TEST_F(HttpManagerTest, UploadSendsFileThenUidThenTokenUnderADefaultName)
{
    PrefKeys::userId.set(7);
    PrefKeys::token.set(QStringLiteral("secret-token"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("proof.png"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3000, 'x'));
    // Closing writes the buffered 3000 bytes to disk; the upload is given only the path and would
    // otherwise find a shorter file.
    f.close();

    // Taken before the call as the lower bound for the time that the generated file name carries.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    http_manager_test::Outcome out;
    QObject context;
    // The empty file name asks for the default one, which is the current time in milliseconds
    // followed by ".jpg".
    ApiCall::upload(&context, QStringLiteral("dev/upload"), path, QString(),
                    ApiCall::reply<BaseResponse>(
                        QStringLiteral("dev/upload"), ApiCall::envelope,
                        [&](const BaseResponse& r) { out = {true, true, r}; },
                        [&](const BaseResponse& r) { out = {true, false, r}; }));
    ASSERT_TRUE(waitUntil([&] { return out.done; }));
    ASSERT_TRUE(out.success) << out.reply.msg.toStdString();
    const QJsonArray fields = out.reply.data.toObject().value(QStringLiteral("fields")).toArray();
    // Asserted before the fields are read by index. The order counts as well: the file comes
    // first, then uid, then token.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("file"));
    EXPECT_EQ(fields[0].toObject().value(QStringLiteral("size")).toInt(), 3000);
    const QString sentName = fields[0].toObject().value(QStringLiteral("fileName")).toString();
    // The source file is a .png, so the default name takes no account of the real extension.
    ASSERT_TRUE(sentName.endsWith(QStringLiteral(".jpg")));
    // Cutting four characters turns a name such as "1700000000000.jpg" into 1700000000000.
    // Anything that is not a number reads as 0 and fails the lower bound below.
    const qint64 millis = sentName.chopped(4).toLongLong();
    EXPECT_GE(millis, before);
    EXPECT_LE(millis, QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(fields[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("uid"));
    // Form fields travel as text, so the stored number 7 arrives as the string "7", unlike the
    // numeric uid of a JSON body.
    EXPECT_EQ(fields[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("7"));
    EXPECT_EQ(fields[2].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("token"));
    EXPECT_EQ(fields[2].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("secret-token"));
    EXPECT_FALSE(overlay.loading);
}

TEST_F(HttpManagerTest, UploadOfAnUnreadableFileFailsBeforeSending)
{
    http_manager_test::Outcome out;
    QObject context;
    // A valid file name is given, so the path is the only thing that can make this call fail.
    ApiCall::upload(&context, QStringLiteral("dev/upload"), QStringLiteral("/nonexistent/proof.jpg"),
                    QStringLiteral("a.jpg"),
                    ApiCall::reply<BaseResponse>(
                        QStringLiteral("dev/upload"), ApiCall::envelope,
                        [&](const BaseResponse& r) { out = {true, true, r}; },
                        [&](const BaseResponse& r) { out = {true, false, r}; }));
    ASSERT_TRUE(waitUntil([&] { return out.done; }));
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.reply.code, QStringLiteral("999999"));
    // Nothing reached the server, so the failure envelope was made by the client, and it came
    // through the same callback as a failed reply would.
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_FALSE(overlay.loading);
}

TEST_F(HttpManagerTest, SessionExpiredCodesLogOutOnlyWithAnEmailLogin)
{
    // Each code is sent twice per turn. The recorded e-mail login alone decides between ending the
    // session and an ordinary failure.
    for (const QString& code : {QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("100")}) {
        // With an e-mail login recorded: the session ends locally and the reply is not handed on.
        resetLocalState();
        useRestBase(server->restBaseUrl());
        PrefKeys::emailLogin.set(true);
        PrefKeys::token.set(QStringLiteral("still-here"));
        // Three open dialogs make the cap visible: two are closed and one is left, as checked
        // below.
        navigator.modalRoutes = 3;
        navigator.routes.clear();
        bool loggedOut = false;
        QObject listener;
        EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { loggedOut = true; });
        server->clearFaults();
        server->injectFault(QStringLiteral("dev/echo"), DevServer::Fault{DevServer::FaultKind::Envelope, code, QStringLiteral("expired"), 1});
        // postAndWait is not used here, because no callback is expected and it would sit out its
        // full 20 seconds.
        http_manager_test::Outcome out;
        QObject context;
        ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/echo"), true, {}, ApiCall::envelope,
                                    [&](const BaseResponse& r) { out = {true, true, r}; },
                      [&](const BaseResponse& r) { out = {true, false, r}; });
        // The logout event is the only sign that the reply has been handled.
        ASSERT_TRUE(waitUntil([&] { return loggedOut; })) << code.toStdString();
        // Runs what is still queued, so that a reply handed on after the logout would be caught by
        // the next check.
        drainEvents();
        EXPECT_FALSE(out.done) << code.toStdString();
        EXPECT_FALSE(overlay.loading);
        // Ending the session clears the flag, which is why the second half of this turn runs
        // without an e-mail login and need not unset it.
        EXPECT_FALSE(PrefKeys::emailLogin.get());
        EXPECT_EQ(PrefKeys::token.get(), QStringLiteral("still-here"));  // tokens stay stored
        EXPECT_EQ(navigator.modalRoutes, 1);  // at most two dialogs close
        EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/login")});

        // Without one: the caller's failure callback gets the code and msg; nothing else happens.
        navigator.routes.clear();
        loggedOut = false;
        // The same code and message are injected again for the second request of the turn; only
        // the login flag differs from the first.
        server->injectFault(QStringLiteral("dev/echo"), DevServer::Fault{DevServer::FaultKind::Envelope, code, QStringLiteral("expired"), 1});
        const http_manager_test::Outcome failed = http_manager_test::postAndWait(QStringLiteral("dev/echo"));
        ASSERT_TRUE(failed.done);
        EXPECT_FALSE(failed.success);
        EXPECT_EQ(failed.reply.code, code);
        EXPECT_EQ(failed.reply.msg, QStringLiteral("expired"));
        EXPECT_FALSE(overlay.loading);
        // A logout could follow the failure callback, so the queue is emptied before checking that
        // none did.
        drainEvents();
        EXPECT_FALSE(loggedOut);
        EXPECT_TRUE(navigator.routes.isEmpty());
    }
}

TEST_F(HttpManagerTest, RequestsOfASessionThatHasEndedEndWithoutAWord)
{
    // Two requests are in flight when the server ends the session: the first reply logs out;
    // the second says the same again and must not reach its screen (which would show the
    // server's own text over the user's word) nor log out twice.
    useRestBase(server->restBaseUrl());
    PrefKeys::emailLogin.set(true);
    // A route is used instead of a fault because every request of this test, three in all, has to
    // get the expired code.
    server->addRestRoute(QStringLiteral("dev/expired"),
                         [](const HttpRequest&) { return DevServer::envelope(QStringLiteral("000002"), QStringLiteral("expired")); });
    // A counter, since a flag could not tell one logout from two.
    int logouts = 0;
    QObject listener;
    EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { ++logouts; });
    // Raised by the success and the failure callbacks alike, so 0 means the screen heard nothing
    // whatsoever.
    int answered = 0;
    QObject context;
    // Both calls are started before the event loop runs again, so both go out while the session is
    // still on.
    for (int i = 0; i < 2; ++i) {
        ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/expired"), true, {}, ApiCall::envelope,
                                    [&](const BaseResponse&) { ++answered; }, [&](const BaseResponse&) { ++answered; });
    }
    ASSERT_TRUE(waitUntil([&] { return logouts == 1; }));
    // The logout may come from the first reply while the second request is still on its way, so
    // the server's count is awaited separately.
    ASSERT_TRUE(waitUntil([&] { return server->requestCount(QStringLiteral("dev/expired")) >= 2; }));
    // Both replies are in.
    ASSERT_TRUE(earlierRequestsArrived(*server));
    drainEvents();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(logouts, 1);
    // Exactly one toast, carrying the client's own message and not the "expired" text of the
    // reply.
    EXPECT_EQ(overlay.toasts, QStringList{SessionExpiry::message()});
    EXPECT_FALSE(overlay.loading);

    // A request of the next session meets the expired code as the first one did.
    PrefKeys::emailLogin.set(true);
    // The first expiry cleared the login flag; with it set again the session counts as new, so the
    // count goes from 1 to 2 and the suppression of late replies must not carry over.
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/expired"), true, {}, ApiCall::envelope,
                                [&](const BaseResponse&) { ++answered; }, [&](const BaseResponse&) { ++answered; });
    EXPECT_TRUE(waitUntil([&] { return logouts == 2; }));
    EXPECT_EQ(answered, 0);
}

TEST_F(HttpManagerTest, ASessionTheServerEndsEndsThisCopyWhateverAnotherCopyWrote)
{
    // Two copies of the program on one preference file. This one is signed in; the other signs
    // out and writes its e-mail login off; a theme switch here takes the other copy's values in.
    useRestBase(server->restBaseUrl());
    PrefKeys::emailLogin.set(true);
    // Writes the login out first, so that the second instance opens a file in which it is already
    // recorded.
    SharedPrefs::sync();
    // A second SharedPrefs on the same file plays the other running program, with values of its
    // own in memory.
    SharedPrefs other(SharedPrefs::filePath());
    ASSERT_TRUE(other.setValue(PrefKeys::emailLogin.key(), false));
    // The change has to be in the file, not just in the other instance, before this copy can take
    // it in.
    ASSERT_TRUE(other.flush());
    PrefKeys::topicColor.set(1);
    // Syncing a changed value also picks up what the other instance wrote, so this copy's login
    // flag turns false although nobody signed out here.
    SharedPrefs::sync();
    // The precondition of the test: the stored flag now says there is no login, so a logout below
    // cannot have been decided by that value alone.
    ASSERT_FALSE(PrefKeys::emailLogin.get()) << "the other copy's logout did not reach this one";

    // The server ends this copy's own session: it goes back to the login window and says why.
    bool loggedOut = false;
    QObject listener;
    EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { loggedOut = true; });
    server->injectFault(QStringLiteral("dev/echo"),
                        DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("000002"), QStringLiteral("expired"), 1});
    bool answered = false;
    QObject context;
    ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/echo"), true, {}, ApiCall::envelope,
                                [&](const BaseResponse&) { answered = true; }, [&](const BaseResponse&) { answered = true; });
    // Either outcome ends the wait, so a reply that takes the wrong path fails at the checks below
    // at once and not by timing out.
    ASSERT_TRUE(waitUntil([&] { return loggedOut || answered; }));
    drainEvents();
    EXPECT_TRUE(loggedOut);
    EXPECT_FALSE(answered) << "the expired reply reached the screen as an ordinary failure";
    EXPECT_EQ(navigator.routes, QStringList{QStringLiteral("replace:/login")});
    EXPECT_EQ(overlay.toasts, QStringList{SessionExpiry::message()});
}

TEST_F(HttpManagerTest, TheWordOfAnEndedSessionIsInTheLanguageShown)
{
    useRestBase(server->restBaseUrl());
    struct Case {
        const char* language;
        const char* country;
        QString word;
    };
    // The texts are written out in full and not taken from SessionExpiry::message(), so a wrong or
    // missing translation would show.
    const Case cases[] = {
        {"zh", "CN", QStringLiteral("登录过期，请重新登录")},
        {"en", "US", QStringLiteral("Your session has expired. Please sign in again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Translator::setLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country));
        // Needed on every turn, because the previous turn's expiry cleared it and the reply would
        // then be an ordinary failure.
        PrefKeys::emailLogin.set(true);
        // The recorder keeps earlier toasts; without this the second turn would find both
        // languages in the list.
        overlay.toasts.clear();
        bool loggedOut = false;
        QObject listener;
        EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { loggedOut = true; });
        server->injectFault(QStringLiteral("dev/echo"),
                            DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("100"), QStringLiteral("expired"), 1});
        QObject context;
        // The callbacks are empty because an ended session calls neither; the event above reports
        // the end.
        ApiCall::post<BaseResponse>(&context, QStringLiteral("dev/echo"), true, {}, ApiCall::envelope,
                                    [](const BaseResponse&) {}, [](const BaseResponse&) {});
        ASSERT_TRUE(waitUntil([&] { return loggedOut; }));
        EXPECT_EQ(overlay.toasts, QStringList{c.word});
    }
    // The locale is set through a static call and would outlast the test, so the Chinese one is
    // put back for whatever runs next.
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
}

TEST_F(HttpManagerTest, TheServiceListReplyIsNeverTakenForAnExpiredSession)
{
    PrefKeys::emailLogin.set(true);
    // The route answers with a code that ends the session for an ordinary call, and the login it
    // would end is recorded above.
    server->addRestRoute(QStringLiteral("svrapi/server/c3RvY2s=/2"),
                         [](const HttpRequest&) { return DevServer::envelope(QStringLiteral("000002"), QString()); });
    bool done = false;
    QObject context;
    HttpManager::getInstance()
        .get(server->restBaseUrl(), QStringLiteral("svrapi/server/c3RvY2s=/2"), false, {}, HttpManager::ReplyType::PlainText, &context,
             [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // An expiry would have cleared this flag and added a route to the login window, so the two
    // checks together show that none was seen.
    EXPECT_TRUE(PrefKeys::emailLogin.get());
    EXPECT_TRUE(navigator.routes.isEmpty());
}

TEST_F(HttpManagerTest, AReplyKeptAsTextComesWholeAndItsEnvelopeStillEndsASession)
{
    // The text as the server wrote it: spaces, a numeric code and keys the client does not know.
    const QByteArray written = R"( {"extra": [1, {"a": "}"}], "code": 0, "msg": "ok", "data": {"x": "\u00e9"}} )";
    // The quoted brace stands ahead of the code key, so a search that counts braces without
    // minding strings would lose its place. The é is sent as a six-character escape, which parsing
    // and writing again would not keep.
    server->addRestRoute(QStringLiteral("dev/text"), [written](const HttpRequest&) {
        HttpResponse r;
        r.body = written;
        return r;
    });
    // A null failureCode means the text is expected to arrive without a failure beside it.
    struct Case {
        const char* name;
        std::optional<DevServer::Fault> fault;
        bool emailLogin;
        const char* text;  // what arrives: nullptr for nothing at all, "" for a failure
        const char* failureCode;
    };
    // The last two rows differ in the login. Without one, the expired envelope is handed over as
    // text with no failure set, so the caller has to read the code itself. With one, the session
    // ends and the callback does not run.
    const Case cases[] = {
        {"a success", std::nullopt, false, written.constData(), nullptr},
        {"not JSON", DevServer::Fault{DevServer::FaultKind::Malformed, {}, {}, 1}, false, "", "999999"},
        {"HTTP 500", DevServer::Fault{DevServer::FaultKind::Http500, {}, {}, 1}, false, "", "999999"},
        {"an expired session without an e-mail login",
         DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("100"), QStringLiteral("expired"), 1}, false,
         R"({"code":"100","msg":"expired","data":null})", nullptr},
        {"an expired session after an e-mail login",
         DevServer::Fault{DevServer::FaultKind::Envelope, QStringLiteral("000002"), QStringLiteral("expired"), 1}, true,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        if (c.fault)
            server->injectFault(QStringLiteral("dev/text"), *c.fault);
        PrefKeys::emailLogin.set(c.emailLogin);
        bool loggedOut = false;
        QObject listener;
        EventSubscription sub = subscribe<EventLoginOutRefresh>(&listener, [&](const EventLoginOutRefresh&) { loggedOut = true; });
        // Counted and not just flagged, so that a second call of the callback would be noticed.
        int calls = 0;
        QByteArray text;
        std::optional<BaseResponse> failure;
        QObject context;
        // One callback serves both outcomes: the failure is either empty, and the text counts, or
        // it is set, and the text is empty.
        ApiCall::postForText(&context, QStringLiteral("dev/text"), {},
                             [&](const QByteArray& t, const std::optional<BaseResponse>& f) {
                                 ++calls;
                                 text = t;
                                 failure = f;
                             });
        ASSERT_TRUE(waitUntil([&] { return calls > 0 || loggedOut; }));
        drainEvents();
        EXPECT_EQ(loggedOut, c.text == nullptr);
        EXPECT_EQ(calls, c.text == nullptr ? 0 : 1);
        // For an ended session there is no text or failure to look at, so the remaining checks do
        // not apply.
        if (!c.text)
            continue;
        if (c.failureCode) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->code, QString::fromUtf8(c.failureCode));
            EXPECT_TRUE(text.isEmpty());
        } else {
            EXPECT_FALSE(failure.has_value());
            // Compared as parsed documents, because the layout of an envelope built by the
            // devserver does not matter here.
            EXPECT_EQ(QJsonDocument::fromJson(text), QJsonDocument::fromJson(c.text));
        }
        // Only the route's own reply has known bytes, so here the match must be exact, down to the
        // spaces around the outer braces.
        if (c.fault == std::nullopt) {
            EXPECT_EQ(text, written);
        }
    }
}

// The one form of a Date header that servers send; the others, and anything unreadable, say no
// time at all.
TEST(HttpDateTest, ReadsTheImfFixdateOnly)
{
    struct Case {
        const char* header;
        std::optional<QDateTime> utc;
    };
    // Spaces around the header are tolerated, but a numeric offset is refused, and so is a date
    // that does not exist, such as 31 February, although its shape is right. The 1970 row reads as
    // 0 milliseconds, a real time, which is why "no time" has to be an empty optional and not 0.
    const std::vector<Case> cases = {
        {"Mon, 07 Dec 2026 02:30:05 GMT", QDateTime(QDate(2026, 12, 7), QTime(2, 30, 5), QTimeZone::utc())},
        {" Thu, 01 Jan 1970 00:00:00 GMT ", QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc())},
        {"Monday, 07-Dec-26 02:30:05 GMT", std::nullopt},  // RFC 850, obsolete
        {"Mon Dec  7 02:30:05 2026", std::nullopt},       // asctime, obsolete
        {"Mon, 07 Dec 2026 02:30:05 +0800", std::nullopt},
        {"Mon, 31 Feb 2026 02:30:05 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::optional<qint64> read = HttpManager::httpDateMillis(c.header);
        // Asserted, because the value is dereferenced below whenever one is expected.
        ASSERT_EQ(read.has_value(), c.utc.has_value());
        if (c.utc) {
            EXPECT_EQ(*read, c.utc->toMSecsSinceEpoch());
        }
    }
}

// The devserver's market runs days back from the computer, then jumps: every reply states its
// clock, and the program's clock follows from the first reply on; a quote stamped on another day
// moves nothing and asks the server once for its time.
TEST_F(HttpManagerTest, TheMarketsClockFollowsTheServersDate)
{
    // A lambda, because the server's time keeps running and has to be read afresh for each
    // comparison.
    const auto servers = [this] { return server->livePrices().now().toMSecsSinceEpoch(); };
    // The clock is within a second (the Date's rounding) and the round trip of the servers'.
    qint64 roundTripMs = 0;
    // Sends a plain request whose content is of no interest; what counts is the Date header on its
    // reply. The failed assertion of a wait that ran out would leave only the lambda, not the
    // test.
    const auto ask = [this, &roundTripMs] {
        QElapsedTimer sent;
        sent.start();
        bool done = false;
        QObject context;
        HttpManager::getInstance().get(server->restBaseUrl(), QStringLiteral("dev/echo"), false, {},
                                       HttpManager::ReplyType::Json, &context, [&](const QJsonValue&) { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        roundTripMs = sent.elapsed();
    };
    MarketClock clock;
    clock.listen();
    // The clock is in place before the first request, so that this request's Date already reaches
    // it. The installed pointer refers to a local object.
    MarketClock::install(&clock);
    // A Wednesday, a Friday and a Monday no computer running these tests is on.
    const QDate back(2025, 3, 5);
    server->livePrices().runFrom(SeedQuotes::brokerTime(back, QTime(10, 30)));
    // Moving the server's time changes nothing on this side until a reply has brought it over.
    EXPECT_FALSE(MarketClock::hasServerTime());
    ask();
    ASSERT_TRUE(MarketClock::hasServerTime());
    EXPECT_EQ(MarketClock::calendarDay(), back);
    // The header states whole seconds, so 10:30:00.900 arrives as 10:30:00. That allows up to 1000
    // ms of difference, and the time the reply was under way comes on top.
    EXPECT_LE(std::abs(MarketClock::nowMillis() - servers()), 1000 + roundTripMs);

    const QDate jumped(2025, 3, 7);
    server->livePrices().runFrom(SeedQuotes::brokerTime(jumped, QTime(14, 0)));
    ask();
    // One reply is enough to carry the clock two days forward.
    EXPECT_EQ(MarketClock::calendarDay(), jumped);
    EXPECT_LE(std::abs(MarketClock::nowMillis() - servers()), 1000 + roundTripMs);

    // The market moves on a day behind the client's clock's back; a quote of that day asks.
    const QDate next(2025, 3, 10);
    server->livePrices().runFrom(SeedQuotes::brokerTime(next, QTime(11, 0)));
    // Drops the requests made so far, so that the count below covers only what the quote causes.
    server->clearRequests();
    const QString markets = QStringLiteral("ZadovodAvuVUD/trade/queryMarkets");
    EventMarket quote;
    // The stamp is fourteen digits without separators, here 20250310110000, while the client's
    // clock still stands at 7 March.
    quote.quote.set_tapidtstamp(QDateTime(next, QTime(11, 0)).toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
    publish(quote);
    // ask() is not called this time, so the day can change only through a request that the client
    // makes of its own accord.
    ASSERT_TRUE(waitUntil([&] { return MarketClock::calendarDay() == next; }));
    EXPECT_EQ(server->requestCount(markets), 1);
    // Takes the pointer back before clock goes out of scope, so that later calls do not reach a
    // destroyed object.
    MarketClock::install(nullptr);
}
