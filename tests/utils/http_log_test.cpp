// The request log: structure strings, wrapping, masking of secrets and quiet paths.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QUrl>

#include "support/test_support.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"

// Checks how request and reply bodies become console text: the layout of nested values, the
// wrapping of long lines, the cut at a size limit and the masking of secrets. The HttpLog tests
// call the static functions of HttpLogInterceptor on values built in place. The HttpLogExchange
// tests send calls through HttpManager to the devserver and search everything printed. Those need
// the ConsoleCapture to exist before the call starts, and they read it only after the callback has
// run.
TEST(HttpLog, StructureStringsOfMapsAndLists)
{
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(ParamMap()), QStringLiteral("{\n}"));
    // Scalars are printed in quotes whatever their type, so the number 1 appears as "1".
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(ParamMap{{QStringLiteral("a"), 1}}),
              QStringLiteral("{\n  \"a\" : \"1\"\n}"));
    const ParamMap nested{{QStringLiteral("m"), QJsonObject{{QStringLiteral("x"), QStringLiteral("y")}}},
                          {QStringLiteral("l"), QJsonArray{1, QStringLiteral("two")}}};
    // The match is exact down to the uneven indentation: the inner map closes at three spaces, and
    // the list opens after extra spaces on its key's line. Entries keep the order in which they
    // were given, "m" before "l".
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(nested),
              QStringLiteral("{\n  \"m\" : {\n    \"x\" : \"y\"\n   },\n  \"l\" :     [\n    \"1\",\n    \"two\"\n    ]\n}"));
}

TEST(HttpLog, LongLinesAreWrappedAt800AndEmptyLinesSkipped)
{
    ConsoleCapture capture;
    HttpLogInterceptor::printWrapped(QString(2000, QLatin1Char('x')) + QStringLiteral("\n\nend"));
    // 2000 characters give lines of 800, 800 and 400, the empty line is dropped, and "end" is the
    // fourth.
    ASSERT_EQ(capture.lines().size(), 4);
    EXPECT_EQ(capture.lines()[0].size(), 800);
    EXPECT_EQ(capture.lines()[1].size(), 800);
    EXPECT_EQ(capture.lines()[2].size(), 400);
    EXPECT_EQ(capture.lines()[3], QStringLiteral("end"));
}

TEST(HttpLog, SecretValuesAreMaskedWhereverTheySit)
{
    // The direction is part of a case because the key "code" is masked in a request but has to
    // stay readable in a reply.
    struct Case {
        const char* name;
        QJsonValue body;
        bool request;
        QString shows;  // a part of the printed text
        QString hides;  // a secret that must not be printed
    };
    // The secret sits in an object inside a list inside an object, so masking only the top level
    // would miss it.
    const QJsonObject inList{{QStringLiteral("rows"),
                              QJsonArray{QJsonObject{{QStringLiteral("accountno"), QStringLiteral("80012345")}}}}};
    // Keys match in any letter case and are printed as they came. A string that parses as JSON is
    // masked inside and written out again, which is why "n" comes before "token". One that does
    // not parse is masked in place and keeps its spacing. In the last row the value holds an
    // escaped quote; stopping at that quote would leave b-SECRET in the output.
    const QList<Case> cases = {
        {"code is a secret in requests", QJsonObject{{QStringLiteral("code"), QStringLiteral("123456")}}, true,
         QStringLiteral("\"code\" : \"******\""), QStringLiteral("123456")},
        {"code is the envelope's in replies", QJsonObject{{QStringLiteral("code"), QStringLiteral("100")}}, false,
         QStringLiteral("\"code\" : \"100\""), QString()},
        {"any spelling of a key", QJsonObject{{QStringLiteral("AccountNO"), QStringLiteral("80012345")}}, false,
         QStringLiteral("\"AccountNO\" : \"******\""), QStringLiteral("80012345")},
        {"a number", QJsonObject{{QStringLiteral("account"), 80012345}}, true, QStringLiteral("******"),
         QStringLiteral("80012345")},
        {"rows of a list", inList, false, QStringLiteral("\"accountno\" : \"******\""), QStringLiteral("80012345")},
        {"a JSON text in a list",
         QJsonArray{QStringLiteral(R"({"token":"T-1","n":1})")}, false, QStringLiteral(R"({"n":1,"token":"******"})"),
         QStringLiteral("T-1")},
        {"a text that only looks like JSON", QStringLiteral(R"(token? {"token" : "T-2", "account":80012345, "x)"), false,
         QStringLiteral(R"("token" : "******")"), QStringLiteral("T-2")},
        {"an escaped quote inside the value", QJsonObject{{QStringLiteral("s"), QStringLiteral(R"(x {"pwd":"a\"b-SECRET"} )")}},
         true, QStringLiteral(R"("pwd":"******")"), QStringLiteral("SECRET")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = HttpLogInterceptor::printableBody(c.body, -1, c.request);
        EXPECT_TRUE(text.contains(c.shows)) << text.toStdString();
        // An empty text is contained in every string, so the check would fail for the case that
        // has nothing to hide.
        if (!c.hides.isEmpty()) {
            EXPECT_FALSE(text.contains(c.hides)) << text.toStdString();
        }
    }
}

TEST(HttpLog, APrintedBodyIsCutAtTheLimitWithItsSize)
{
    // The same text as the structure string up to the limit, then a note instead of the rest.
    QJsonArray rows;
    // Enough rows to pass the limit, which is asserted below; otherwise there would be no cut to
    // look at.
    for (int i = 0; i < 300; ++i)
        rows.append(QJsonObject{{QStringLiteral("innerCode"), QStringLiteral("%1.HK").arg(i)}});
    const ParamMap reply{{QStringLiteral("code"), 0}, {QStringLiteral("data"), rows}};
    const QString whole = HttpLogInterceptor::mapToStructureString(reply);
    ASSERT_GT(whole.size(), HttpLogInterceptor::kBodyLogLimit);
    // 12345 is not the size of this body. It shows that the note repeats the byte count it is
    // given, while the cut itself is counted in characters.
    const QString cut = HttpLogInterceptor::printableBody(reply.toObject(), 12345, false);
    EXPECT_EQ(cut, whole.left(HttpLogInterceptor::kBodyLogLimit)
                       + QStringLiteral("\n… (12345 bytes in all; the first 4096 characters are shown)"));

    // A short body is printed whole, without a note.
    const ParamMap small{{QStringLiteral("code"), 0}, {QStringLiteral("data"), QJsonArray{rows[0]}}};
    EXPECT_EQ(HttpLogInterceptor::printableBody(small.toObject(), 40, false), HttpLogInterceptor::mapToStructureString(small));
}

// Adds nothing to DevServerTest; it sets apart the tests that need a running server from the
// HttpLog ones above, which do not.
class HttpLogExchange : public DevServerTest {};

TEST_F(HttpLogExchange, SecretsAreMaskedInBodiesQueriesAndForms)
{
    // Not among the parameters below: the client adds the stored token by itself, so it has to be
    // masked as well.
    PrefKeys::token.set(QStringLiteral("TOKEN-123"));
    // Starts before the call, because the request is part of what has to be searched.
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().post(
        QStringLiteral("dev/ok"), false,
        ParamMap{{QStringLiteral("oldPwd"), QStringLiteral("OLD-PASS")},
                 {QStringLiteral("newPwd"), QStringLiteral("NEW-PASS")},
                 {QStringLiteral("code"), QStringLiteral("CODE-9")},
                 {QStringLiteral("captcha"), QStringLiteral("CAPTCHA-1")},
                 {QStringLiteral("phone"), QStringLiteral("5550100")}},
        &context, [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const QString log = capture.all();
    // Searched for in the whole log, since a POST carries its parameters in both the body and the
    // query.
    for (const char* secret : {"OLD-PASS", "NEW-PASS", "CODE-9", "CAPTCHA-1", "TOKEN-123"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(log.contains(QStringLiteral("\"oldPwd\" : \"******\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("oldPwd=******")));  // the reply's URL line
    // An ordinary value stays readable, so the checks above do not pass merely because nothing was
    // printed.
    EXPECT_TRUE(log.contains(QStringLiteral("5550100")));
    EXPECT_TRUE(log.contains(QStringLiteral("- STATUS: 200")));
}

TEST_F(HttpLogExchange, QuietPathsPrintNoBody)
{
    // The reply carries a marker text that would be found in the log if the body were printed.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/index"),
                         [](const HttpRequest&) { return DevServer::ok(QStringLiteral("BIG-UNIVERSE")); });
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/stock/index"), false, {}, &context,
                                    [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // Shows that the exchange itself was logged, so the missing marker means a left-out body and
    // not a silent log.
    EXPECT_TRUE(capture.all().contains(QStringLiteral("- STATUS: 200")));
    EXPECT_FALSE(capture.all().contains(QStringLiteral("BIG-UNIVERSE")));
}

TEST_F(HttpLogExchange, UploadFormIsPrintedWithTheTokenMasked)
{
    // The upload adds the stored token to its form, although the call below does not pass it.
    PrefKeys::token.set(QStringLiteral("TOKEN-XYZ"));
    // A file of the test's own: the source's path is relative to the build folder, not to where
    // ctest runs the test.
    QTemporaryFile proof;
    ASSERT_TRUE(proof.open());
    proof.write("image bytes");
    // The upload opens the file by name, so the buffered bytes have to be on disk first.
    proof.flush();
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().uploadImage(QStringLiteral("dev/ok"), proof.fileName(),
                                           QStringLiteral("a.jpg"), &context, [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(capture.all().contains(QStringLiteral("TOKEN-XYZ")));
    // The form shows the file under the name given to the call, not by its path or its contents.
    EXPECT_TRUE(capture.all().contains(QStringLiteral("\"file\" : \"MultipartFile(a.jpg)\"")));
}
