// The program's start against the devserver with a 10,000-instrument universe, from launch until
// the login page has been painted, against a bare Qt window that paints a line of text. Both run
// as processes of their own that end as soon as their page has been painted
// (ORBADESK_EXIT_AT_ROUTE=/login, --exit-when-shown), each started by a small launcher
// (orbadesk_measure_child) that times it to its end and reads the system's accounting of it
// alone (wait4): the wait for the painted window, the CPU time (user + system, every thread) and
// the peak resident set of the start, none of them the bench's own. Both run on the bench's two
// cores (bench_cores.h), with a session bus as on a desktop (the bench starts a dbus-daemon when
// none is named); the devserver and the bus run beside them.
// BM_StartupToLogin/0 runs both offscreen (QT_QPA_PLATFORM=offscreen); BM_StartupToLogin/1 on the
// X display that DISPLAY names (an Xvfb, say; skipped without DISPLAY), which the bench holds open
// for the whole run, as a desktop's session does.
// Each iteration makes a new profile and times, in turns: the client without the cache file, the
// bare window, the client with the cache (written by a run in between, not timed; the devserver's
// universe is the same every time, so the fresh reply is the one the cache was made from and is not
// read again), the bare window again. Counters are medians over the iterations of the ratios pair by pair:
//   wall_ratio, cpu_ratio, rss_ratio        with the cache, over the bare window that follows it
//   wall_ratio_no_cache, cpu_ratio_no_cache, rss_ratio_no_cache
//                                           without the cache, over the bare window that follows it
//   wall_ms_*, cpu_ms_*, peak_mib_*         the medians of the figures themselves
//   session_bus                             1 when both sides had a session bus
//   display_held                            1 when the bench held the display (/1)
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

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

#include "bench_cores.h"
#include "common/services_config.h"
#include "services/api/market_api.h"
#include "services/api/stock_index_cache.h"
#include "utils/translation/translator.h"

namespace {
namespace startup_bench {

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

// Where the started programs show their windows, and the session bus they find.
struct Screen {
    bool onDisplay = false;  // the X display of DISPLAY; else offscreen
    QString busAddress;      // empty: none

    void applyTo(QProcessEnvironment& env) const
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), onDisplay ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        if (!busAddress.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    }
};

// A desktop's display stays up between programs, for its session holds it. An X server that loses
// its last client resets itself (it gives its memory back and compiles its keyboard maps again,
// about 0.1 s on Xvfb), and that reset fell into the next timed start: the bare window, started
// as the client ended, waited on it, which made it about 50 ms slower and every ratio smaller.
// The bench holds one connection to the display for the run, as a session would.
class DisplayHold final {
public:
    DisplayHold() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~DisplayHold() { xcb_disconnect(m_connection); }
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    bool held() const { return xcb_connection_has_error(m_connection) == 0; }

private:
    xcb_connection_t* m_connection;
};

// Runs `program` to its end with its output thrown away, through the small launcher that measures
// it (bench/measure_child.cpp): the wait from its launch to its end, and the CPU time and peak
// resident set the system accounted to it alone; nothing when it did not end by itself with
// status 0 in time. It runs on the bench's two cores, as the bare window does.
std::optional<Usage> runMeasured(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment)
{
    std::vector<std::string> argStrings{ORBADESK_MEASURE_CHILD, program.toStdString()};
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

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a start that hangs goes with its launcher.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (clock.elapsed() > kRunTimeoutMs) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            ::close(out[0]);
            return std::nullopt;
        }
        QThread::usleep(200);
    }
    char line[128] = {};
    const ssize_t n = ::read(out[0], line, sizeof line - 1);
    ::close(out[0]);
    long long wallNs = 0;
    long long cpuUs = 0;
    long peakKiB = 0;
    int code = -1;
    if (n <= 0 || std::sscanf(line, "%lld %lld %ld %d", &wallNs, &cpuUs, &peakKiB, &code) != 4 || code != 0)
        return std::nullopt;
    return Usage{static_cast<double>(wallNs) / 1e6, static_cast<double>(cpuUs) / 1e3,
                 static_cast<double>(peakKiB) / 1024};
}

// A session bus for the run, as a desktop has one (without it Qt starts dbus-launch at every
// start of either side): the system's when one is named, else a dbus-daemon of the bench's own.
class SessionBus final {
public:
    SessionBus()
    {
        m_address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (!m_address.isEmpty())
            return;
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                         QStringLiteral("--print-address=1")});
        QByteArray seen;
        if (waitForLine(m_daemon, seen, "\n", 10000))
            m_address = QString::fromUtf8(seen.trimmed());
    }
    ~SessionBus()
    {
        if (m_daemon.state() != QProcess::NotRunning)
            stop(m_daemon);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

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
    return runMeasured(QStringLiteral(ORBADESK_CLIENT), {}, env);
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
    return runMeasured(QStringLiteral(ORBADESK_BARE_WINDOW), {QStringLiteral("--exit-when-shown")}, env);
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

}  // namespace startup_bench
}  // namespace

static void BM_StartupToLogin(benchmark::State& state)
{
    if (state.range(0) == 1 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display: DISPLAY is not set");
        return;
    }
    // The servers run beside the pinned pair, not on it.
    std::optional<BenchCores::Unpinned> serversOwnCores;
    serversOwnCores.emplace();
    const startup_bench::SessionBus bus;
    const startup_bench::Screen screen{state.range(0) == 1, bus.address()};
    std::optional<startup_bench::DisplayHold> display;
    if (screen.onDisplay) {
        display.emplace();
        if (!display->held()) {
            state.SkipWithError("cannot connect to the X display that DISPLAY names");
            return;
        }
    }
    QProcess devserver;
    devserver.start(QStringLiteral(ORBADESK_DEVSERVER), {QStringLiteral("--universe"), QString::number(startup_bench::kInstruments)});
    serversOwnCores.reset();
    QByteArray portsLine;
    if (!startup_bench::waitForLine(devserver, portsLine, "}", 30000)) {
        state.SkipWithError("the devserver did not start");
        return;
    }
    const int restPort = QJsonDocument::fromJson(portsLine.trimmed()).object().value(QStringLiteral("rest")).toInt();
    startup_bench::Series warm;
    startup_bench::Series cold;
    startup_bench::Series bare;
    for (auto _ : state) {
        QTemporaryDir home;
        if (!startup_bench::newProfile(home.path())) {
            state.SkipWithError("cannot write the profile");
            break;
        }
        const std::optional<startup_bench::Usage> first = startup_bench::clientToLogin(home.path(), restPort, screen);
        const std::optional<startup_bench::Usage> bareAfterFirst = startup_bench::bareWindow(screen);
        const bool cached = first && startup_bench::writeCache(home.path(), restPort);
        const std::optional<startup_bench::Usage> second = cached ? startup_bench::clientToLogin(home.path(), restPort, screen) : std::nullopt;
        const std::optional<startup_bench::Usage> bareAfterSecond = startup_bench::bareWindow(screen);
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
    startup_bench::stop(devserver);
    if (warm.cpuMs.empty())
        return;
    state.counters["wall_ratio"] = startup_bench::median(warm.wallRatio);
    state.counters["wall_ratio_no_cache"] = startup_bench::median(cold.wallRatio);
    state.counters["wall_ms_cache"] = startup_bench::median(warm.wallMs);
    state.counters["wall_ms_no_cache"] = startup_bench::median(cold.wallMs);
    state.counters["wall_ms_bare"] = startup_bench::median(bare.wallMs);
    state.counters["cpu_ratio"] = startup_bench::median(warm.cpuRatio);
    state.counters["rss_ratio"] = startup_bench::median(warm.rssRatio);
    state.counters["cpu_ratio_no_cache"] = startup_bench::median(cold.cpuRatio);
    state.counters["rss_ratio_no_cache"] = startup_bench::median(cold.rssRatio);
    state.counters["cpu_ms_cache"] = startup_bench::median(warm.cpuMs);
    state.counters["cpu_ms_no_cache"] = startup_bench::median(cold.cpuMs);
    state.counters["cpu_ms_bare"] = startup_bench::median(bare.cpuMs);
    state.counters["peak_mib_cache"] = startup_bench::median(warm.peakMiB);
    state.counters["peak_mib_no_cache"] = startup_bench::median(cold.peakMiB);
    state.counters["peak_mib_bare"] = startup_bench::median(bare.peakMiB);
    state.counters["session_bus"] = screen.busAddress.isEmpty() ? 0 : 1;
    state.counters["display_held"] = display ? 1 : 0;
}
// The iteration time is the client's CPU time with the cache.
BENCHMARK(BM_StartupToLogin)->Arg(0)->Arg(1)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
