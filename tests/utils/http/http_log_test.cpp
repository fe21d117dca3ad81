// The request log: structure strings, wrapping, masking of secrets and quiet paths.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "support/test_support.h"
#include "utils/http/http_log_interceptor.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"

// Checks what the request log prints, from two sides. The first tests call the formatter and the
// line wrapper directly and compare exact text. The others send real requests to the development
// server while the console is captured, then search the output for what must and must not be
// there. Those requests are asynchronous, so each test waits for its callback before it reads the
// capture.
TEST(HttpLog, StructureStringsOfMapsAndLists)
{
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(ParamMap()), QStringLiteral("{\n}"));
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(ParamMap{{QStringLiteral("a"), 1}}),
              QStringLiteral("{\n  \"a\" : \"1\"\n}"));
    // The expected text has "m" before "l", so parameters are printed in the order given and not
    // sorted.
    const ParamMap nested{{QStringLiteral("m"), QJsonObject{{QStringLiteral("x"), QStringLiteral("y")}}},
                          {QStringLiteral("l"), QJsonArray{1, QStringLiteral("two")}}};
    // Numbers come out in quotes like strings, and the last entry at each level has no comma. The
    // uneven indents are part of the expected text, so a change to the spacing breaks this check.
    EXPECT_EQ(HttpLogInterceptor::mapToStructureString(nested),
              QStringLiteral("{\n  \"m\" : {\n    \"x\" : \"y\"\n   },\n  \"l\" :     [\n    \"1\",\n    \"two\"\n    ]\n}"));
}

TEST(HttpLog, LongLinesAreWrappedAt800AndEmptyLinesSkipped)
{
    ConsoleCapture capture;
    // The 2000 characters make lines of 800, 800 and 400; the blank line gives none, and "end" is
    // the fourth.
    HttpLogInterceptor::printWrapped(QString(2000, QLatin1Char('x')) + QStringLiteral("\n\nend"));
    ASSERT_EQ(capture.lines().size(), 4);
    EXPECT_EQ(capture.lines()[0].size(), 800);
    EXPECT_EQ(capture.lines()[1].size(), 800);
    EXPECT_EQ(capture.lines()[2].size(), 400);
    EXPECT_EQ(capture.lines()[3], QStringLiteral("end"));

    // A character outside the basic plane counts once and is never cut in two.
    ConsoleCapture wide;
    // One character, but two UTF-16 units in a QString. With 799 letters before it, it is the
    // 800th character while its second half is the 801st unit, so a cut by units would split it.
    const QString face = QString::fromUcs4(U"\U0001F600");
    HttpLogInterceptor::printWrapped(QString(799, QLatin1Char('x')) + face + QStringLiteral("y\n"));
    ASSERT_EQ(wide.lines().size(), 2);
    EXPECT_TRUE(wide.lines()[0].endsWith(face));
    EXPECT_EQ(wide.lines()[1], QStringLiteral("y"));
}

class HttpLogExchange : public DevServerTest {};

// Sends secrets under several parameter names and checks both places where they could show: the
// printed parameters and the query in the URL.
TEST_F(HttpLogExchange, SecretsAreMaskedInBodiesQueriesAndForms)
{
    PrefKeys::token.set(QStringLiteral("TOKEN-123"));
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().post(
        server->restBaseUrl(),
        QStringLiteral("dev/ok"), false,
        ParamMap{{QStringLiteral("oldPwd"), QStringLiteral("OLD-PASS")},
                 {QStringLiteral("newPwd"), QStringLiteral("NEW-PASS")},
                 {QStringLiteral("code"), QStringLiteral("CODE-9")},
                 {QStringLiteral("captcha"), QStringLiteral("CAPTCHA-1")},
                 {QStringLiteral("phone"), QStringLiteral("5550100")}},
        &context, [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const QString log = capture.all();
    // The token is not among the parameters below; it comes from the stored preferences and must
    // not show either.
    for (const char* secret : {"OLD-PASS", "NEW-PASS", "CODE-9", "CAPTCHA-1", "TOKEN-123"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(log.contains(QStringLiteral("\"oldPwd\" : \"******\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("oldPwd=******")));  // the reply's URL line
    // An ordinary value stays readable, so the masking goes by the parameter's name and does not
    // blank everything.
    EXPECT_TRUE(log.contains(QStringLiteral("5550100")));
    EXPECT_TRUE(log.contains(QStringLiteral("- STATUS: 200")));
}

TEST_F(HttpLogExchange, QuietPathsPrintNoBody)
{
    // The reply holds a marker that appears nowhere in the request, so finding it in the log could
    // only mean the body was printed.
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/stock/index"),
                         [](const HttpRequest&) { return DevServer::ok(QStringLiteral("BIG-UNIVERSE")); });
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().post(server->restBaseUrl(), QStringLiteral("ZadovodAvuVUD/stock/index"), false, {}, &context,
                                    [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // A quiet path still logs its status; only the content is held back.
    EXPECT_TRUE(capture.all().contains(QStringLiteral("- STATUS: 200")));
    EXPECT_FALSE(capture.all().contains(QStringLiteral("BIG-UNIVERSE")));
}

TEST_F(HttpLogExchange, UploadFormIsPrintedWithTheTokenMasked)
{
    PrefKeys::token.set(QStringLiteral("TOKEN-XYZ"));
    // A file of the test's own: the source path is not there when the build rewrote it.
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("picture.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("jpeg");
    // Closing flushes the bytes to disk before the upload opens the file by its name.
    picture.close();
    ConsoleCapture capture;
    bool done = false;
    QObject context;
    HttpManager::getInstance().uploadImage(server->restBaseUrl(), QStringLiteral("dev/ok"), picture.fileName(),
                                           QStringLiteral("a.jpg"), &context, [&](const QJsonValue&) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(capture.all().contains(QStringLiteral("TOKEN-XYZ")));
    // The file is shown as a placeholder with the name given for the upload, a.jpg, and not with
    // the local name picture.jpg.
    EXPECT_TRUE(capture.all().contains(QStringLiteral("\"file\" : \"MultipartFile(a.jpg)\"")));
}
