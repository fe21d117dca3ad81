// The program's start against the devserver with a 10,000-instrument universe: the time from
// launch to the "/login" route with and without the cache file, and the resident memory once the
// start has settled (the fresh universe cached), against a bare Qt window started the same way.
// Each iteration starts the client twice on a new profile (the first start writes the cache the
// second one reads) and the bare window twice (with a line of text, and empty). Counters:
//   login_ms_cache, login_ms_no_cache, cache_to_no_cache   time to "/login"; the ratio is the
//                                                           start with the cache over the one without
//   rss_mib_cache, rss_mib_no_cache                         VmRSS of the client after its start
//   rss_mib_bare_window, rss_mib_empty_window               VmRSS of the bare window, with text / empty
//   rss_ratio_cache, rss_ratio_no_cache                     the client's over the bare window's (text)
#include <optional>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kInstruments = 10000;
constexpr int kSettleMs = 500;

// Reads the output of `process` until it holds `line`; false when it ends or `timeoutMs` passes.
bool waitForLine(QProcess& process, QByteArray& seen, const QByteArray& line, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(line)) {
        if (timer.elapsed() > timeoutMs || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(20);
        seen += process.readAll();
    }
    return true;
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished();
}

struct Start {
    double loginMs = 0;
    double rssMiB = 0;
};

// One start of the client on the profile in `home`; nothing when it does not reach the login route.
std::optional<Start> startClient(const QString& home, int restPort)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORBADESK_SECRET_STORE"), QStringLiteral("file"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_PORT"), QString::number(restPort));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    client.start(QStringLiteral(ORBADESK_CLIENT), {});
    QByteArray output;
    Start start;
    if (!waitForLine(client, output, "route: /login", 60000)) {
        stop(client);
        return std::nullopt;
    }
    start.loginMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // Settled: the fresh universe is in the cache file, and the work of the start is over.
    const bool cached = waitForLine(client, output, "写入成功", 30000);
    QThread::msleep(kSettleMs);
    start.rssMiB = residentMiB(client.processId());
    stop(client);
    if (!cached)
        return std::nullopt;
    return start;
}

double bareWindowMiB(bool empty)
{
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(env);
    window.setProcessChannelMode(QProcess::MergedChannels);
    window.start(QStringLiteral(ORBADESK_BARE_WINDOW), empty ? QStringList{QStringLiteral("--empty")} : QStringList());
    QByteArray output;
    const bool shown = waitForLine(window, output, "shown", 30000);
    QThread::msleep(kSettleMs);
    const double rss = shown ? residentMiB(window.processId()) : 0;
    stop(window);
    return rss;
}

}  // namespace

static void BM_StartupToLogin(benchmark::State& state)
{
    QProcess devserver;
    devserver.start(QStringLiteral(ORBADESK_DEVSERVER), {QStringLiteral("--universe"), QString::number(kInstruments)});
    QByteArray portsLine;
    if (!waitForLine(devserver, portsLine, "}", 30000)) {
        state.SkipWithError("the devserver did not start");
        return;
    }
    const int restPort = QJsonDocument::fromJson(portsLine.trimmed()).object().value(QStringLiteral("rest")).toInt();
    Start cold;
    Start warm;
    double bare = 0;
    double empty = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QDir().mkpath(home.path() + QStringLiteral("/.config/Orbadesk/Orbadesk"));
        QFile prefs(home.path() + QStringLiteral("/.config/Orbadesk/Orbadesk/preferences.json"));
        if (!prefs.open(QIODevice::WriteOnly) || prefs.write(R"({"HOME_ENVIRONMENT": 1})") < 0) {
            state.SkipWithError("cannot write the profile");
            break;
        }
        prefs.close();
        const std::optional<Start> first = startClient(home.path(), restPort);
        const std::optional<Start> second = startClient(home.path(), restPort);
        if (!first || !second) {
            state.SkipWithError("the client did not reach the login route and cache the universe");
            break;
        }
        cold.loginMs += first->loginMs;
        cold.rssMiB += first->rssMiB;
        warm.loginMs += second->loginMs;
        warm.rssMiB += second->rssMiB;
        bare += bareWindowMiB(false);
        empty += bareWindowMiB(true);
        state.SetIterationTime(second->loginMs / 1000);
    }
    stop(devserver);
    const auto n = static_cast<double>(state.iterations());
    if (n == 0 || bare == 0)
        return;
    state.counters["login_ms_cache"] = warm.loginMs / n;
    state.counters["login_ms_no_cache"] = cold.loginMs / n;
    state.counters["cache_to_no_cache"] = warm.loginMs / cold.loginMs;
    state.counters["rss_mib_cache"] = warm.rssMiB / n;
    state.counters["rss_mib_no_cache"] = cold.rssMiB / n;
    state.counters["rss_mib_bare_window"] = bare / n;
    state.counters["rss_mib_empty_window"] = empty / n;
    state.counters["rss_ratio_cache"] = warm.rssMiB / bare;
    state.counters["rss_ratio_no_cache"] = cold.rssMiB / bare;
}
BENCHMARK(BM_StartupToLogin)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
