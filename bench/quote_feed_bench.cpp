// The quote feed against a bare rabbitmq-c consumer of the same broker, in the same run. Needs a broker:
//   port=$(scripts/broker.sh start /tmp/bench-broker.env)
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Feed
//   scripts/broker.sh stop /tmp/bench-broker.env
// BM_FeedDrainVsBare fills a queue first and then times its drain, once by a bare consumer (it
// receives and lets go: no decode, no acknowledgements) and once by the feed, whose time ends when
// the newest quote of every instrument has reached EventMarket on the UI thread. Connecting, binding
// and filling lie outside the timed region. ratio_to_bare is the feed's rate over the bare one's;
// cpu_ratio the consuming side's CPU time per quote, feed over bare.
// BM_FeedCpuAt5000VsBare publishes 5,000 quotes a second to each in turn and compares the CPU time
// per quote of the consuming side (the process's time less the publisher thread's); cpu_ratio is
// feed over bare.
// BM_FeedFloodSlowSubscriber floods the feed (200,000 quotes over 50 instruments at 17,500 per
// second) while one subscriber spends 100 us on every quote, as a busy screen does, and reports
// what the user would feel: how far the UI thread's queue and the memory grow, how old a shown
// price gets and how long the event loop stalls. A bare consumer of the same quotes on its own
// thread gives the age that the broker and the machine add (bare_latency_*). Run it alone:
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Flood
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include "amqp_client.h"
#include "hq_msg.pb.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {

const QString kExchange = QStringLiteral("BenchStock");
constexpr int kInstruments = 100;
constexpr int kDrainMessages = 60000;
constexpr int kPacedMessages = 15000;
constexpr int kPacedRatePerSecond = 5000;

int brokerPort()
{
    return qEnvironmentVariableIntValue("ORBADESK_BROKER_PORT");
}

bool openClient(AmqpClient& c)
{
    return c.open(QStringLiteral("127.0.0.1"), brokerPort(), QStringLiteral("guest"), QStringLiteral("guest"))
           && c.declareExchange(kExchange);
}

std::string code(int instrument)
{
    return QStringLiteral("%1_XHKG").arg(instrument, 5, 10, QLatin1Char('0')).toStdString();
}

QString routingKey(int instrument)
{
    return QStringLiteral("stock.1.") + QString::fromStdString(code(instrument));
}

// Message `sequence` of a run: instruments in turn, each quote numbered per instrument, five levels
// a side, as the feed carries for a stock.
QByteArray quote(int sequence)
{
    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    q.set_contractno1(code(sequence % kInstruments));
    q.set_qtotalqty(sequence / kInstruments);
    q.set_qlastprice(300.0 + sequence % 100 * 0.2);
    q.set_tapidtstamp("20240614101530");
    for (int level = 0; level < 5; ++level) {
        q.add_qbidprice(299.8 - level * 0.2);
        q.add_qaskprice(300.2 + level * 0.2);
        q.add_qbidqty(100 * (level + 1));
        q.add_qaskqty(100 * (level + 1));
    }
    return QByteArray::fromStdString(message.SerializeAsString());
}

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double cpuSeconds(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// A consumer with nothing on top: it receives each message and lets it go.
class BareConsumer final {
public:
    BareConsumer() = default;
    BareConsumer(const BareConsumer&) = delete;
    BareConsumer& operator=(const BareConsumer&) = delete;
    ~BareConsumer()
    {
        if (!m_conn)
            return;
        amqp_channel_close(m_conn, 1, AMQP_REPLY_SUCCESS);
        amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
        amqp_destroy_connection(m_conn);
    }

    bool open()
    {
        m_conn = amqp_new_connection();
        amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
        if (!socket || amqp_socket_open(socket, "127.0.0.1", brokerPort()) != AMQP_STATUS_OK)
            return false;
        if (amqp_login(m_conn, "/", 0, AMQP_DEFAULT_FRAME_SIZE, 0, AMQP_SASL_METHOD_PLAIN, "guest", "guest").reply_type
            != AMQP_RESPONSE_NORMAL)
            return false;
        amqp_channel_open(m_conn, 1);
        if (!ok())
            return false;
        const std::string exchange = kExchange.toStdString();
        amqp_exchange_declare(m_conn, 1, amqp_cstring_bytes(exchange.c_str()), amqp_cstring_bytes("topic"), 0, 1, 0, 0,
                              amqp_empty_table);
        if (!ok())
            return false;
        const amqp_queue_declare_ok_t* declared =
            amqp_queue_declare(m_conn, 1, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
        if (!ok() || !declared)
            return false;
        const std::string queue(static_cast<const char*>(declared->queue.bytes), declared->queue.len);
        for (int i = 0; i < kInstruments; ++i) {
            const std::string key = routingKey(i).toStdString();
            amqp_queue_bind(m_conn, 1, amqp_cstring_bytes(queue.c_str()), amqp_cstring_bytes(exchange.c_str()),
                            amqp_cstring_bytes(key.c_str()), amqp_empty_table);
            if (!ok())
                return false;
        }
        amqp_basic_consume(m_conn, 1, amqp_cstring_bytes(queue.c_str()), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
        return ok();
    }

    bool receive(int timeoutMs)
    {
        amqp_maybe_release_buffers(m_conn);
        amqp_envelope_t envelope;
        timeval wait{timeoutMs / 1000, timeoutMs % 1000 * 1000};
        if (amqp_consume_message(m_conn, &envelope, &wait, 0).reply_type != AMQP_RESPONSE_NORMAL)
            return false;
        benchmark::DoNotOptimize(envelope.message.body.len);
        amqp_destroy_envelope(&envelope);
        return true;
    }

private:
    bool ok() { return amqp_get_rpc_reply(m_conn).reply_type == AMQP_RESPONSE_NORMAL; }

    amqp_connection_state_t m_conn = nullptr;
};

// A publisher that closes at once may have its last messages dropped by a broker that has not
// read them yet; the publishers here stay connected until the consumer is done.
void holdUntil(const std::atomic<bool>& release)
{
    while (!release)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool fill(int count)
{
    AmqpClient publisher;
    if (!openClient(publisher))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!publisher.publish(kExchange, routingKey(i % kInstruments), quote(i)))
            return false;
    }
    // The broker routes what it has read before it answers a later call on the channel; a little
    // more lets the queue settle.
    const bool answered = publisher.declareExchange(kExchange);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return answered;
}

// Publishes `count` quotes at `perSecond` once `go` is set; `cpu` gets this thread's CPU time from
// then until `release`.
void publishPaced(int count, int perSecond, const std::atomic<bool>* go, const std::atomic<bool>* release,
                  std::atomic<bool>* failed, double* cpu)
{
    AmqpClient publisher;
    if (!openClient(publisher)) {
        *failed = true;
        return;
    }
    std::vector<QByteArray> bodies;
    for (int i = 0; i < count; ++i)
        bodies.push_back(quote(i));
    while (!*go)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double before = cpuSeconds(RUSAGE_THREAD);
    const auto start = std::chrono::steady_clock::now();
    const int chunk = std::max(1, perSecond / 100);
    for (int sent = 0; sent < count;) {
        for (int n = 0; n < chunk && sent < count; ++n, ++sent) {
            if (!publisher.publish(kExchange, routingKey(sent % kInstruments), bodies[sent])) {
                *failed = true;
                return;
            }
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(qint64{sent} * 1000000 / perSecond));
    }
    holdUntil(*release);
    *cpu = cpuSeconds(RUSAGE_THREAD) - before;
}

// A thread's time on a CPU so far, from the scheduler's own count.
double threadCpuSeconds(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    double ns = 0;
    stat >> ns;
    return ns / 1e9;
}

std::set<pid_t> threadIds()
{
    std::set<pid_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    return ids;
}

// The feed's thread is held in a signal handler while its queue fills, the way the bare consumer
// fills by not reading: the drain then starts from the same state for both.
std::atomic<bool> g_hold{false};
std::atomic<bool> g_held{false};

extern "C" void holdThisThread(int)
{
    g_held = true;
    while (g_hold) {
        const timespec pause{0, 200000};
        ::nanosleep(&pause, nullptr);
    }
    g_held = false;
}

bool holdThread(pid_t tid)
{
    struct sigaction action {};
    action.sa_handler = holdThisThread;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
    g_hold = true;
    if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR1) != 0)
        return false;
    while (!g_held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The feed under test, with the UI thread's view of it: per instrument the newest sequence shown.
struct FeedRun {
    QObject context;
    std::unordered_map<std::string, qint64> newest;
    int delivered = 0;
    int complete = 0;  // instruments whose last quote has been shown
    qint64 lastSequence = 0;
    bool connected = false;
    EventSubscription quotes;
    EventSubscription ready;
    MQManager feed;

    explicit FeedRun(int messages) : lastSequence((messages - 1) / kInstruments)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));  // the feed's console lines
        quotes = subscribe<EventMarket>(&context, [this](const EventMarket& e) {
            ++delivered;
            qint64& seen = newest[e.quote.contractno1()];
            if (e.quote.qtotalqty() == lastSequence && seen != lastSequence)
                ++complete;
            seen = e.quote.qtotalqty();
        });
        ready = subscribe<EventMQConnected>(&context, [this](const EventMQConnected&) { connected = true; });
        MQManager::Timing timing;
        timing.amqpHeartbeatSeconds = 60;  // the feed's thread is held for a while
        feed.setTiming(timing);
    }

    // Connects and binds every instrument; returns the id of the feed's thread.
    pid_t start()
    {
        const std::set<pid_t> before = threadIds();
        feed.init(MQConnection::Settings{QStringLiteral("127.0.0.1"), brokerPort(), QStringLiteral("guest"),
                                         QStringLiteral("guest"), QStringLiteral("/")});
        feed.subscribe(kExchange);
        QElapsedTimer wait;
        wait.start();
        while (!connected && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!connected)
            return 0;
        for (int i = 0; i < kInstruments; ++i)
            feed.addRoutingKey(routingKey(i));
        while (feed.hasPendingRequests())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<pid_t> added;
        std::ranges::set_difference(threadIds(), before, std::back_inserter(added));
        return added.size() == 1 ? added.front() : 0;
    }

    // Runs the UI thread until every instrument shows its last quote, or nothing came for a while.
    bool waitForAll()
    {
        QTimer tick;  // ends a wait on an idle feed
        tick.start(100);
        QElapsedTimer idle;
        idle.start();
        int last = delivered;
        while (complete < kInstruments && idle.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (delivered != last) {
                last = delivered;
                idle.restart();
            }
        }
        return complete == kInstruments;
    }
};

}  // namespace

static void BM_FeedDrainVsBare(benchmark::State& state)
{
    if (brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    for (auto _ : state) {
        double bareSeconds = 0;
        double bareCpu = 0;
        {
            BareConsumer bare;
            if (!bare.open() || !fill(kDrainMessages)) {
                state.SkipWithError("the bare consumer could not be set up");
                return;
            }
            const double cpu = cpuSeconds(RUSAGE_SELF);
            QElapsedTimer clock;
            clock.start();
            int received = 0;
            while (received < kDrainMessages && bare.receive(2000))
                ++received;
            bareSeconds = clock.nsecsElapsed() / 1e9;
            bareCpu = cpuSeconds(RUSAGE_SELF) - cpu;
            if (received < kDrainMessages) {
                state.SkipWithError("the bare consumer lost messages");
                return;
            }
        }

        FeedRun run(kDrainMessages);
        const pid_t feedThread = run.start();
        if (feedThread == 0 || !holdThread(feedThread)) {
            state.SkipWithError("the feed did not start");
            return;
        }
        const bool filled = fill(kDrainMessages);
        const double cpu = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        g_hold = false;
        const bool all = filled && run.waitForAll();
        const double feedSeconds = clock.nsecsElapsed() / 1e9;
        const double feedCpu = cpuSeconds(RUSAGE_SELF) - cpu;
        run.feed.close();
        if (!all) {
            state.SkipWithError("the newest quote of every instrument did not arrive");
            return;
        }
        state.SetIterationTime(feedSeconds);
        state.counters["bare_per_s"] = kDrainMessages / bareSeconds;
        state.counters["feed_per_s"] = kDrainMessages / feedSeconds;
        state.counters["ratio_to_bare"] = bareSeconds / feedSeconds;
        state.counters["bare_cpu_us_per_quote"] = bareCpu * 1e6 / kDrainMessages;
        state.counters["feed_cpu_us_per_quote"] = feedCpu * 1e6 / kDrainMessages;
        state.counters["cpu_ratio"] = feedCpu / bareCpu;
        state.counters["delivered"] = run.delivered;
    }
}
BENCHMARK(BM_FeedDrainVsBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_FeedCpuAt5000VsBare(benchmark::State& state)
{
    if (brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    for (auto _ : state) {
        std::atomic<bool> failed{false};
        double bareCpu = 0;
        {
            BareConsumer bare;
            if (!bare.open()) {
                state.SkipWithError("the bare consumer could not be set up");
                return;
            }
            std::atomic<bool> go{false};
            std::atomic<bool> release{false};
            double publisherCpu = 0;
            std::thread publisher(publishPaced, kPacedMessages, kPacedRatePerSecond, &go, &release, &failed,
                                  &publisherCpu);
            const double cpu = cpuSeconds(RUSAGE_SELF);
            go = true;
            int received = 0;
            while (received < kPacedMessages && !failed && bare.receive(2000))
                ++received;
            release = true;
            publisher.join();
            bareCpu = cpuSeconds(RUSAGE_SELF) - cpu - publisherCpu;
            if (received < kPacedMessages || failed) {
                state.SkipWithError("the bare consumer lost messages");
                return;
            }
        }

        FeedRun run(kPacedMessages);
        const pid_t feedThread = run.start();
        if (feedThread == 0) {
            state.SkipWithError("the feed did not start");
            return;
        }
        std::atomic<bool> go{false};
        std::atomic<bool> release{false};
        double publisherCpu = 0;
        std::thread publisher(publishPaced, kPacedMessages, kPacedRatePerSecond, &go, &release, &failed,
                              &publisherCpu);
        const double cpu = cpuSeconds(RUSAGE_SELF);
        const double uiCpu = cpuSeconds(RUSAGE_THREAD);
        const double threadCpu = threadCpuSeconds(feedThread);
        QElapsedTimer clock;
        clock.start();
        go = true;
        const bool all = run.waitForAll();
        const double elapsed = clock.nsecsElapsed() / 1e9;
        state.counters["feed_thread_us_per_quote"] = (threadCpuSeconds(feedThread) - threadCpu) * 1e6 / kPacedMessages;
        state.counters["ui_thread_us_per_quote"] = (cpuSeconds(RUSAGE_THREAD) - uiCpu) * 1e6 / kPacedMessages;
        release = true;
        publisher.join();
        const double feedCpu = cpuSeconds(RUSAGE_SELF) - cpu - publisherCpu;
        run.feed.close();
        if (!all || failed) {
            state.SkipWithError("the newest quote of every instrument did not arrive");
            return;
        }
        state.SetIterationTime(elapsed);
        state.counters["bare_cpu_us_per_quote"] = bareCpu * 1e6 / kPacedMessages;
        state.counters["feed_cpu_us_per_quote"] = feedCpu * 1e6 / kPacedMessages;
        state.counters["cpu_ratio"] = feedCpu / bareCpu;
        state.counters["delivered"] = run.delivered;
    }
}
BENCHMARK(BM_FeedCpuAt5000VsBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {

constexpr int kFloodMessages = 200000;
constexpr int kFloodRatePerSecond = 17500;
constexpr int kFloodInstruments = 50;
constexpr auto kSlowHandler = std::chrono::microseconds(100);

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString floodCode(int instrument)
{
    return QStringLiteral("%1_XHKG").arg(instrument, 5, 10, QLatin1Char('0'));
}

QString floodKey(int instrument)
{
    return QStringLiteral("stock.1.") + floodCode(instrument);
}

// The resident set of this process in MB.
double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Publishes at a steady rate; each quote carries its sequence number per instrument and the
// moment it was sent.
void publishFlood(std::atomic<bool>* failed, std::atomic<bool>* done, const std::atomic<bool>* release)
{
    AmqpClient publisher;
    if (!openClient(publisher)) {
        *failed = true;
        return;
    }
    std::vector<std::string> codes;
    std::vector<QString> keys;
    for (int i = 0; i < kFloodInstruments; ++i) {
        codes.push_back(floodCode(i).toStdString());
        keys.push_back(floodKey(i));
    }
    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kChunk = 175;  // 10 ms worth
    for (int sent = 0; sent < kFloodMessages;) {
        for (int n = 0; n < kChunk && sent < kFloodMessages; ++n, ++sent) {
            const int instrument = sent % kFloodInstruments;
            q.set_contractno1(codes[instrument]);
            q.set_qtotalqty(sent / kFloodInstruments);
            q.set_qpositionqty(steadyNs());
            q.set_qlastprice(100.0 + sent % 1000 * 0.01);
            const QByteArray body = QByteArray::fromStdString(message.SerializeAsString());
            if (!publisher.publish(kExchange, keys[instrument], body)) {
                *failed = true;
                return;
            }
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(qint64{sent} * 1000000 / kFloodRatePerSecond));
    }
    *done = true;
    holdUntil(*release);
}

// A bare rabbitmq-c consumer of the same quotes on a thread of its own: the age of what it
// receives is what the broker and the machine add, which no client takes away.
void watchFlood(std::vector<double>* latenciesMs, std::atomic<int>* received, std::atomic<bool>* ready,
                const std::atomic<bool>* release)
{
    AmqpClient watcher;
    QStringList keys;
    for (int i = 0; i < kFloodInstruments; ++i)
        keys.append(floodKey(i));
    const bool consuming = openClient(watcher) && watcher.consume(kExchange, keys);
    *ready = true;
    while (consuming && !*release) {
        if (auto m = watcher.next(20)) {
            HqMsg::HqMsgReq message;
            message.ParseFromArray(m->body.constData(), static_cast<int>(m->body.size()));
            latenciesMs->push_back((steadyNs() - message.yshqinfo().qpositionqty()) / 1e6);
            ++*received;
        }
    }
}

double percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

static void BM_FeedFloodSlowSubscriber(benchmark::State& state)
{
    if (brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    const MQConnection::Settings broker{QStringLiteral("127.0.0.1"), brokerPort(), QStringLiteral("guest"),
                                        QStringLiteral("guest"), QStringLiteral("/")};
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    const int lastSequence = (kFloodMessages - 1) / kFloodInstruments;
    for (auto _ : state) {
        QObject context;
        bool connected = false;
        std::unordered_map<std::string, qint64> newest;  // per instrument, the last sequence shown
        std::vector<double> latenciesMs;
        latenciesMs.reserve(kFloodMessages);
        std::size_t maxQueue = 0;
        int outOfOrder = 0;
        double peakMb = 0;
        EventBus& bus = EventBus::of(BusId::Main);
        EventSubscription quotes = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
            latenciesMs.push_back((steadyNs() - e.quote.qpositionqty()) / 1e6);
            qint64& seen = newest[e.quote.contractno1()];
            outOfOrder += e.quote.qtotalqty() < seen;
            seen = e.quote.qtotalqty();
            maxQueue = std::max(maxQueue, bus.pendingCount());
            if (latenciesMs.size() % 1000 == 0)
                peakMb = std::max(peakMb, residentMb());  // ticks stall while a backlog drains
            const auto until = std::chrono::steady_clock::now() + kSlowHandler;
            while (std::chrono::steady_clock::now() < until) {
            }
        });
        EventSubscription ready =
            subscribe<EventMQConnected>(&context, [&](const EventMQConnected&) { connected = true; });

        MQManager feed;
        feed.init(broker);
        feed.subscribe(kExchange);
        QElapsedTimer wait;
        wait.start();
        while (!connected && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!connected) {
            state.SkipWithError("the feed did not connect");
            return;
        }
        for (int i = 0; i < kFloodInstruments; ++i)
            feed.addRoutingKey(floodKey(i));
        while (feed.hasPendingRequests())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        // The event loop's pulse: the longest gap between two ticks of a 10 ms timer is the
        // longest the window could not repaint.
        QElapsedTimer pulse;
        pulse.start();
        qint64 maxStallMs = 0;
        const double startMb = residentMb();
        peakMb = startMb;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &context, [&] {
            maxStallMs = std::max(maxStallMs, pulse.restart());
            peakMb = std::max(peakMb, residentMb());
            maxQueue = std::max(maxQueue, bus.pendingCount());
        });
        tick.start(10);

        std::atomic<bool> failed{false};
        std::atomic<bool> done{false};
        std::atomic<bool> release{false};
        std::atomic<bool> watching{false};
        std::atomic<int> bareReceived{0};
        std::vector<double> bareLatenciesMs;
        bareLatenciesMs.reserve(kFloodMessages);
        std::thread watcher(watchFlood, &bareLatenciesMs, &bareReceived, &watching, &release);
        while (!watching)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QElapsedTimer clock;
        clock.start();
        std::thread publisher(publishFlood, &failed, &done, &release);
        qint64 publishedAtMs = -1;
        auto caughtUp = [&] {
            if (newest.size() < static_cast<std::size_t>(kFloodInstruments))
                return false;
            return std::all_of(newest.begin(), newest.end(), [&](const auto& e) { return e.second == lastSequence; });
        };
        while (!failed && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done && publishedAtMs < 0)
                publishedAtMs = clock.elapsed();
            if (done && caughtUp())
                break;
        }
        const qint64 totalMs = clock.elapsed();
        while (!failed && bareReceived < kFloodMessages && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        release = true;
        publisher.join();
        watcher.join();
        tick.stop();
        state.SetIterationTime(totalMs / 1000.0);
        if (failed || !caughtUp()) {
            state.SkipWithError("the newest quote of every instrument did not arrive");
            return;
        }
        state.counters["delivered"] = static_cast<double>(latenciesMs.size());
        state.counters["max_ui_queue"] = static_cast<double>(maxQueue);
        state.counters["rss_start_mb"] = startMb;
        state.counters["rss_peak_mb"] = peakMb;
        state.counters["latency_p50_ms"] = percentile(latenciesMs, 0.5);
        state.counters["latency_p99_ms"] = percentile(latenciesMs, 0.99);
        state.counters["latency_max_ms"] = percentile(latenciesMs, 1.0);
        state.counters["bare_latency_p50_ms"] = percentile(bareLatenciesMs, 0.5);
        state.counters["bare_latency_p99_ms"] = percentile(bareLatenciesMs, 0.99);
        state.counters["bare_latency_max_ms"] = percentile(bareLatenciesMs, 1.0);
        state.counters["max_stall_ms"] = static_cast<double>(maxStallMs);
        state.counters["catch_up_ms"] = static_cast<double>(totalMs - publishedAtMs);
        state.counters["out_of_order"] = outOfOrder;
        feed.close();
    }
}
BENCHMARK(BM_FeedFloodSlowSubscriber)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
