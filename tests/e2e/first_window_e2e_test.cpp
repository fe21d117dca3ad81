// The program as a user starts it, against the devserver started as a process: it reaches the
// login route. Offscreen, with a home folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
namespace first_window_e2e_test {
// Looks for `line` anywhere in the output, not only as a whole line. All that is read gathers in
// `seen`, so a text split between two reads is still found and the caller can print it.
bool waitForLine(QProcess& process, QByteArray& seen, const QByteArray& line, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        process.waitForReadyRead(100);
        seen += process.readAll();
        if (seen.contains(line))
            return true;
        // Checked after the read, so the last output of a process that has ended is still
        // searched.
        if (process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}
}  // namespace first_window_e2e_test
}  // namespace

TEST(FirstWindowE2E, TheProgramReachesTheLoginRoute)
{
    QProcess devserver;
    // Keeps the devserver's error output out of the JSON read below.
    devserver.setProcessChannelMode(QProcess::SeparateChannels);
    devserver.start(QStringLiteral(ORBADESK_DEVSERVER), {QStringLiteral("--universe"), QStringLiteral("500")});
    ASSERT_TRUE(devserver.waitForStarted());
    QByteArray portsLine;
    ASSERT_TRUE(first_window_e2e_test::waitForLine(devserver, portsLine, "}", 10000));
    const QJsonObject ports = QJsonDocument::fromJson(portsLine.trimmed()).object();
    // Output that does not parse, or has no such key, gives 0 and stops the test at the next line.
    const int rest = ports.value(QStringLiteral("rest")).toInt();
    ASSERT_GT(rest, 0);

    QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/.config/Orbadesk/Orbadesk");
    QDir().mkpath(config);
    QFile prefs(config + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write(R"({"HOME_ENVIRONMENT": 1})");
    // Closed before the client starts, so the content is on disk when it is read.
    prefs.close();

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORBADESK_SECRET_STORE"), QStringLiteral("file"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_PORT"), QString::number(rest));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(ORBADESK_CLIENT), {});
    ASSERT_TRUE(client.waitForStarted());
    QByteArray output;
    // Kept rather than asserted here, so both processes are ended before a failure is reported.
    const bool reached = first_window_e2e_test::waitForLine(client, output, "route: /login", 30000);
    client.kill();
    client.waitForFinished();
    devserver.kill();
    devserver.waitForFinished();
    EXPECT_TRUE(reached) << output.right(3000).constData();
    // The line break matters: without it "route: /login" would match too.
    EXPECT_TRUE(output.contains("route: /\n"));
}
