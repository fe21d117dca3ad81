// The program's start against the devserver with a 10,000-instrument universe, from launch until
// the login page has been painted, against a bare Qt window that paints a line of text. Both run
// as processes of their own that end as soon as their page has been painted
// (ORBADESK_EXIT_AT_ROUTE=/login, --exit-when-shown), so the time from the launch to the end is
// the wait for the painted window, and the system's accounting of each finished process (wait4)
// gives the CPU time (user + system, every thread) and the peak resident set of the start alone.
// BM_StartupToLogin/0 runs both offscreen (QT_QPA_PLATFORM=offscreen), pinned to the same two cores
// where the machine has four or more; BM_StartupToLogin/1 runs both on the X display that DISPLAY
// names (an Xvfb, say), unpinned, as a user's start would (skipped without DISPLAY).
// Each iteration makes a new profile and times, in turns: the client without the cache file, the
// bare window, the client with the cache (written by a run in between, not timed; the devserver's
// universe is the same every time, so the fresh reply is the one the cache was made from and is not
// read again), the bare window again. Counters are medians over the iterations of the ratios pair by pair:
//   wall_ratio, cpu_ratio, rss_ratio        with the cache, over the bare window that follows it
//   wall_ratio_no_cache, cpu_ratio_no_cache, rss_ratio_no_cache
//                                           without the cache, over the bare window that follows it
//   wall_ms_*, cpu_ms_*, peak_mib_*         the medians of the figures themselves
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "common/services_config.h"
#include "services/api/market_api.h"
#include "services/api/stock_index_cache.h"
#include "utils/translation/translator.h"

namespace {

constexpr int kInstruments = 10000;
constexpr int kRunTimeoutMs = 60000;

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

void stop(QProcess& process)
{
    process.kill();
    process.waitForFinished();
}

struct Usage {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

// Where the started programs show their windows.
struct Screen {
    bool onDisplay = false;  // the X display of DISPLAY; else offscreen

    void applyTo(QProcessEnvironment& env) const
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), onDisplay ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    }
};

// Runs `program` to its end with its output thrown away; the CPU time and peak resident set the
// system accounted to it, or nothing when it did not end by itself with status 0 in time.
std::optional<Usage> runMeasured(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment, bool pin)
{
    std::vector<std::string> argStrings{program.toStdString()};
    for (const QString& a : arguments)
        argStrings.push_back(a.toStdString());
    std::vector<std::string> envStrings;
    for (const QString& e : environment.toStringList())
        envStrings.push_back(e.toStdString());
    std::vector<char*> argv;
    for (std::string& s : argStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    // Both sides run on the same two cores (the last two this process may use): each start's
    // threads then meet the same caches and hand-overs, and the machine's other work disturbs
    // the pairs less. The child inherits the mask; this thread gets its own back at once.
    cpu_set_t own;
    CPU_ZERO(&own);
    const bool pinned = pin && sched_getaffinity(0, sizeof own, &own) == 0 && CPU_COUNT(&own) >= 4;
    if (pinned) {
        cpu_set_t two;
        CPU_ZERO(&two);
        int taken = 0;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && taken < 2; --cpu) {
            if (CPU_ISSET(cpu, &own)) {
                CPU_SET(cpu, &two);
                ++taken;
            }
        }
        sched_setaffinity(0, sizeof two, &two);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    QElapsedTimer wall;
    wall.start();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pinned)
        sched_setaffinity(0, sizeof own, &own);
    if (spawned != 0)
        return std::nullopt;

    QElapsedTimer clock;
    clock.start();
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (clock.elapsed() > kRunTimeoutMs) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return std::nullopt;
        }
        QThread::usleep(200);
    }
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return Usage{wallMs, (seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1000,
                 static_cast<double>(usage.ru_maxrss) / 1024};  // ru_maxrss is in KiB
}

QProcessEnvironment clientEnvironment(const QString& home, int restPort, const Screen& screen)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    screen.applyTo(env);
    env.insert(QStringLiteral("ORBADESK_SECRET_STORE"), QStringLiteral("file"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_HOST"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("ORBADESK_BOOTSTRAP_PORT"), QString::number(restPort));
    return env;
}

std::optional<Usage> clientToLogin(const QString& home, int restPort, const Screen& screen)
{
    QProcessEnvironment env = clientEnvironment(home, restPort, screen);
    env.insert(QStringLiteral("ORBADESK_EXIT_AT_ROUTE"), QStringLiteral("/login"));
    return runMeasured(QStringLiteral(ORBADESK_CLIENT), {}, env, !screen.onDisplay);
}

// The profile's cache written, not timed, by the client's own universe load in this process: the
// same request (in the language a start of the client asks in) and the same cache code, until the
// cache says it holds the fresh universe (written now, or by the untimed end of an earlier run).
bool writeCache(const QString& home, int restPort)
{
    const QByteArray ownDataHome = qgetenv("XDG_DATA_HOME");
    const QLocale ownLocale;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    Translator::setLocale(QLocale::system());
    ServicesConfig::financeApiBaseUrl = QStringLiteral("http://127.0.0.1:%1/").arg(restPort);
    ServicesConfig::handToTransports();
    std::optional<StockIndexCache::Settled> settled;
    {
        QObject context;
        StockIndexCache::onSettled(&context, [&](StockIndexCache::Settled outcome) { settled = outcome; });
        bool failed = false;
        MarketApi::getStockIndex(&context, [](RespStockIndex&&) {}, [&](const BaseResponse&) { failed = true; });
        QElapsedTimer clock;
        clock.start();
        while (!settled && !failed && clock.elapsed() < kRunTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    qputenv("XDG_DATA_HOME", ownDataHome);
    QLocale::setDefault(ownLocale);
    return settled == StockIndexCache::Settled::Written || settled == StockIndexCache::Settled::Unchanged;
}

std::optional<Usage> bareWindow(const Screen& screen)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    screen.applyTo(env);
    return runMeasured(QStringLiteral(ORBADESK_BARE_WINDOW), {QStringLiteral("--exit-when-shown")}, env,
                       !screen.onDisplay);
}

bool newProfile(const QString& home)
{
    QDir().mkpath(home + QStringLiteral("/.config/Orbadesk/Orbadesk"));
    QFile prefs(home + QStringLiteral("/.config/Orbadesk/Orbadesk/preferences.json"));
    return prefs.open(QIODevice::WriteOnly) && prefs.write(R"({"HOME_ENVIRONMENT": 1})") > 0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Series {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<double> peakMiB;
    std::vector<double> wallRatio;
    std::vector<double> cpuRatio;
    std::vector<double> rssRatio;

    void add(const Usage& client, const Usage& bare)
    {
        wallMs.push_back(client.wallMs);
        wallRatio.push_back(client.wallMs / bare.wallMs);
        cpuMs.push_back(client.cpuMs);
        peakMiB.push_back(client.peakMiB);
        cpuRatio.push_back(client.cpuMs / bare.cpuMs);
        rssRatio.push_back(client.peakMiB / bare.peakMiB);
    }
};

}  // namespace

static void BM_StartupToLogin(benchmark::State& state)
{
    const Screen screen{state.range(0) == 1};
    if (screen.onDisplay && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display: DISPLAY is not set");
        return;
    }
    QProcess devserver;
    devserver.start(QStringLiteral(ORBADESK_DEVSERVER), {QStringLiteral("--universe"), QString::number(kInstruments)});
    QByteArray portsLine;
    if (!waitForLine(devserver, portsLine, "}", 30000)) {
        state.SkipWithError("the devserver did not start");
        return;
    }
    const int restPort = QJsonDocument::fromJson(portsLine.trimmed()).object().value(QStringLiteral("rest")).toInt();
    Series warm;
    Series cold;
    Series bare;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!newProfile(home.path())) {
            state.SkipWithError("cannot write the profile");
            break;
        }
        const std::optional<Usage> first = clientToLogin(home.path(), restPort, screen);
        const std::optional<Usage> bareAfterFirst = bareWindow(screen);
        const bool cached = first && writeCache(home.path(), restPort);
        const std::optional<Usage> second = cached ? clientToLogin(home.path(), restPort, screen) : std::nullopt;
        const std::optional<Usage> bareAfterSecond = bareWindow(screen);
        if (!first || !cached || !second) {
            state.SkipWithError("the client did not reach the login page or cache the universe");
            break;
        }
        if (!bareAfterFirst || !bareAfterSecond) {
            state.SkipWithError("the bare window did not show");
            break;
        }
        cold.add(*first, *bareAfterFirst);
        warm.add(*second, *bareAfterSecond);
        bare.add(*bareAfterSecond, *bareAfterSecond);
        state.SetIterationTime(second->cpuMs / 1000);
    }
    stop(devserver);
    if (warm.cpuMs.empty())
        return;
    state.counters["wall_ratio"] = median(warm.wallRatio);
    state.counters["wall_ratio_no_cache"] = median(cold.wallRatio);
    state.counters["wall_ms_cache"] = median(warm.wallMs);
    state.counters["wall_ms_no_cache"] = median(cold.wallMs);
    state.counters["wall_ms_bare"] = median(bare.wallMs);
    state.counters["cpu_ratio"] = median(warm.cpuRatio);
    state.counters["rss_ratio"] = median(warm.rssRatio);
    state.counters["cpu_ratio_no_cache"] = median(cold.cpuRatio);
    state.counters["rss_ratio_no_cache"] = median(cold.rssRatio);
    state.counters["cpu_ms_cache"] = median(warm.cpuMs);
    state.counters["cpu_ms_no_cache"] = median(cold.cpuMs);
    state.counters["cpu_ms_bare"] = median(bare.cpuMs);
    state.counters["peak_mib_cache"] = median(warm.peakMiB);
    state.counters["peak_mib_no_cache"] = median(cold.peakMiB);
    state.counters["peak_mib_bare"] = median(bare.peakMiB);
}
// The iteration time is the client's CPU time with the cache.
BENCHMARK(BM_StartupToLogin)->Arg(0)->Arg(1)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
