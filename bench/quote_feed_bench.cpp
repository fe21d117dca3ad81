// The quote feed against a bare rabbitmq-c consumer, in the same run. All but the drain need a broker:
//   port=$(scripts/broker.sh start /tmp/bench-broker.env)
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Feed
//   scripts/broker.sh stop /tmp/bench-broker.env
// Every side is fed the devserver's own quotes (its publisher's full quote, about 400 bytes;
// quote_bytes) and runs on the bench's two cores with everything else of the bench (bench_cores.h:
// the feed's thread, the UI thread, the bare consumer and the broker's stand-in alike); load is
// the machine's load average as the figure was taken.
// Connecting, binding and filling are set-up: they wait as long as the broker needs and lie outside
// every timed region and CPU count. Each pairing runs its two sides in turns, several times, and
// prints the median of the per-pair ratios.
// BM_FeedDrainVsBare/<instruments> serves the same stream of quotes, made beforehand, to a bare
// consumer (it receives and lets go: no decode, no acknowledgements) and to the feed, from a
// stand-in for the broker on loopback that writes it as fast as each side reads: a broker would set
// the pace of both. The feed's time ends when the newest quote of every instrument has reached
// EventMarket on the UI thread. ratio_to_bare is the feed's rate over the bare one's; cpu_ratio the
// consuming side's CPU time per quote, feed over bare (the stand-in's own left out).
// BM_FeedCpuAt5000VsBare publishes 5,000 quotes a second to each in turn and compares the CPU time
// per quote of the consuming side (the process's time less the publisher thread's from its first
// message on); cpu_ratio is feed over bare.
// BM_FeedAgeAt5000VsBare publishes 5,000 quotes a second, each stamped with the moment it was sent,
// to the feed and to a bare consumer on a thread of its own at once: the age of a quote when a
// screen's listener gets it from the bus against its age in the bare consumer's hand (age_ratio_*),
// and how far the feed's oldest is over the bare one's oldest (max_over_bare_ms).
// BM_FeedFloodSlowSubscriber floods the feed with ten times what one subscriber that spends 1 ms on
// every quote can take (10,000 quotes a second over 500 instruments) and reports what the user
// would feel: the event loop's longest and 99th-percentile stall, how far the UI thread's queue
// and the memory grow, and how old a shown price gets. Run it alone:
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Flood
#include <algorithm>
#include <charconv>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include "amqp_stand_in.h"
#include "bench_cores.h"
#include "hq_msg.pb.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"

namespace {
namespace quote_feed_bench {

const std::string kExchange = "BenchStock";
constexpr int kDrainMessages = 100000;
constexpr int kDrainPairs = 7;
// Pairs run first and not counted: in a process's first two drains the feed's thread mostly spends
// two to four times what it does in later ones (most quotes decoded, memory touched for the first
// time), and the bare consumer its first one several times over; a feed that lives a session pays
// that once.
constexpr int kDrainWarmUps = 2;
constexpr int kPacedMessages = 15000;
constexpr int kPacedRatePerSecond = 5000;
constexpr int kPacedInstruments = 100;
constexpr int kPairs = 3;
// A set-up that has not finished by then has failed (a broker that is gone), not been slow.
constexpr qint64 kSetUpPatienceMs = 300000;

int brokerPort()
{
    return qEnvironmentVariableIntValue("ORBADESK_BROKER_PORT");
}

// False, and the bench skipped with the reason, without a broker to run against.
bool haveBroker(benchmark::State& state)
{
    if (brokerPort() > 0)
        return true;
    state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
    return false;
}

std::string code(int instrument)
{
    return QStringLiteral("%1_XHKG").arg(instrument, 5, 10, QLatin1Char('0')).toStdString();
}

std::string routingKey(int instrument)
{
    return "stock.1." + code(instrument);
}

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The devserver's own quotes, as its publisher makes them (a step of the stock's walk with its
// five-level book and the day's figures), for the instruments of a run: `rounds` quotes of each,
// message i of instrument i % instruments, carried under the bench's code of that instrument.
const std::vector<HqMsg::HqMsgReq>& devserverQuotes(int instruments)
{
    constexpr int kRounds = 4;
    static std::map<int, std::vector<HqMsg::HqMsgReq>> made;
    auto [at, added] = made.try_emplace(instruments);
    if (added) {
        const SeedQuotes::Universe& universe = SeedQuotes::universe(std::max(instruments, 100));
        LivePrices prices(universe, 1);
        for (int i = 0; i < instruments * kRounds; ++i) {
            HqMsg::HqMsgReq message;
            const QString innerCode =
                universe.stocks[(i % instruments) % universe.stocks.size()].value(QStringLiteral("innerCode")).toString();
            *message.mutable_yshqinfo() = prices.nextQuote(innerCode);
            message.mutable_yshqinfo()->set_contractno1(code(i % instruments));
            at->second.push_back(std::move(message));
        }
    }
    return at->second;
}

// Message `sequence` of a run: instruments in turn, each quote numbered per instrument (in its
// total volume); `sentNs` is the moment it leaves the publisher.
std::string quote(int sequence, int instruments, qint64 sentNs = 0)
{
    const std::vector<HqMsg::HqMsgReq>& quotes = devserverQuotes(instruments);
    HqMsg::HqMsgReq message = quotes[static_cast<std::size_t>(sequence) % quotes.size()];
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    q.set_qtotalqty(sequence / instruments);
    q.set_qpositionqty(sentNs);
    return message.SerializeAsString();
}

// The mean size of a run's messages, as the counters give it.
double quoteBytes(int instruments)
{
    double total = 0;
    const int count = instruments * 4;
    for (int i = 0; i < count; ++i)
        total += static_cast<double>(quote(i, instruments).size());
    return total / count;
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

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

amqp_bytes_t bytesOf(const std::string& s)
{
    return amqp_bytes_t{s.size(), const_cast<char*>(s.data())};
}

// A rabbitmq-c connection with nothing on top: the yardstick consumer, and the publishers. No
// call has a time-out but the consumer's wait for a message, so set-up takes what the broker needs.
class RawClient final {
public:
    RawClient() = default;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient()
    {
        if (!m_conn)
            return;
        amqp_channel_close(m_conn, 1, AMQP_REPLY_SUCCESS);
        amqp_connection_close(m_conn, AMQP_REPLY_SUCCESS);
        amqp_destroy_connection(m_conn);
    }

    // Connects, opens channel 1 and declares the exchange.
    bool open(int port = brokerPort())
    {
        m_conn = amqp_new_connection();
        amqp_socket_t* socket = amqp_tcp_socket_new(m_conn);
        if (!socket || amqp_socket_open(socket, "127.0.0.1", port) != AMQP_STATUS_OK)
            return false;
        if (amqp_login(m_conn, "/", 0, AMQP_DEFAULT_FRAME_SIZE, 0, AMQP_SASL_METHOD_PLAIN, "guest", "guest").reply_type
            != AMQP_RESPONSE_NORMAL)
            return false;
        amqp_channel_open(m_conn, 1);
        if (!ok())
            return false;
        amqp_exchange_declare(m_conn, 1, bytesOf(kExchange), amqp_cstring_bytes("topic"), 0, 1, 0, 0, amqp_empty_table);
        return ok();
    }

    // A private queue bound to every instrument's key, consumed without acknowledgements.
    bool consume(int instruments)
    {
        const amqp_queue_declare_ok_t* declared =
            amqp_queue_declare(m_conn, 1, amqp_empty_bytes, 0, 0, 1, 1, amqp_empty_table);
        if (!ok() || !declared)
            return false;
        const std::string queue(static_cast<const char*>(declared->queue.bytes), declared->queue.len);
        for (int i = 0; i < instruments; ++i) {
            amqp_queue_bind(m_conn, 1, bytesOf(queue), bytesOf(kExchange), bytesOf(routingKey(i)), amqp_empty_table);
            if (!ok())
                return false;
        }
        amqp_basic_consume(m_conn, 1, bytesOf(queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
        return ok();
    }

    // Receives one message within `timeoutMs` and gives its body to `take`.
    template <class F>
    bool receive(int timeoutMs, F&& take)
    {
        amqp_maybe_release_buffers(m_conn);
        amqp_envelope_t envelope;
        timeval wait{timeoutMs / 1000, timeoutMs % 1000 * 1000};
        if (amqp_consume_message(m_conn, &envelope, &wait, 0).reply_type != AMQP_RESPONSE_NORMAL)
            return false;
        take(envelope.message.body);
        amqp_destroy_envelope(&envelope);
        return true;
    }

    bool publish(const std::string& key, const std::string& body)
    {
        return amqp_basic_publish(m_conn, 1, bytesOf(kExchange), bytesOf(key), 0, 0, nullptr, bytesOf(body))
               == AMQP_STATUS_OK;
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

// A publisher on a thread of its own: it connects and prepares, says `ready`, and once `go` is set
// sends `count` quotes over `instruments` at `perSecond`, each stamped with the moment it leaves
// when `stamp` is set; `cpu` gets its CPU time from `go` until `release`.
struct PacedPublisher {
    PacedPublisher(int count_, int perSecond_, int instruments_, bool stamp_ = false)
        : count(count_), perSecond(perSecond_), instruments(instruments_), stamp(stamp_)
    {
    }

    int count = 0;
    int perSecond = 0;
    int instruments = 0;
    bool stamp = false;
    std::atomic<bool> ready{false};
    std::atomic<bool> go{false};
    std::atomic<bool> release{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> done{false};
    double cpu = 0;
    std::thread thread;

    void start()
    {
        devserverQuotes(instruments);  // made here: the thread only reads them
        thread = std::thread([this] { run(); });
        while (!ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void finish()
    {
        release = true;
        if (thread.joinable())
            thread.join();
    }

    void run()
    {
        RawClient publisher;
        if (!publisher.open()) {
            failed = true;
            ready = true;
            return;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < instruments; ++i)
            keys.push_back(routingKey(i));
        std::vector<std::string> bodies;
        if (!stamp) {
            for (int i = 0; i < count; ++i)
                bodies.push_back(quote(i, instruments));
        }
        ready = true;
        while (!go)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double before = cpuSeconds(RUSAGE_THREAD);
        const auto start = std::chrono::steady_clock::now();
        const int chunk = std::max(1, perSecond / 1000);  // a millisecond's worth
        for (int sent = 0; sent < count;) {
            for (int n = 0; n < chunk && sent < count; ++n, ++sent) {
                const std::string stamped = stamp ? quote(sent, instruments, steadyNs()) : std::string();
                if (!publisher.publish(keys[sent % instruments], stamp ? stamped : bodies[sent])) {
                    failed = true;
                    return;
                }
            }
            std::this_thread::sleep_until(start + std::chrono::microseconds(qint64{sent} * 1000000 / perSecond));
        }
        done = true;
        holdUntil(release);
        cpu = cpuSeconds(RUSAGE_THREAD) - before;
    }
};

bool spinUntil(const std::function<bool()>& done, qint64 patienceMs)
{
    QElapsedTimer wait;
    wait.start();
    while (!done() && wait.elapsed() < patienceMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The feed under test, with the UI thread's view of it: per instrument the newest sequence shown.
struct FeedRun {
    QObject context;
    int instruments = 0;
    // By instrument number (read from its code), as a screen's row would be found.
    std::vector<qint64> newest;
    int delivered = 0;
    int complete = 0;  // instruments whose last quote has been shown
    qint64 lastSequence = 0;
    bool connected = false;
    std::function<void(const HqMsg::YsHqInfo&)> onQuote;
    EventSubscription quotes;
    EventSubscription ready;
    MQManager feed;

    FeedRun(int messages, int instrumentCount)
        : instruments(instrumentCount), lastSequence((messages - 1) / instrumentCount)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));  // the feed's console lines
        newest.assign(static_cast<std::size_t>(instruments), -1);
        quotes = subscribe<EventMarket>(&context, [this](const EventMarket& e) {
            ++delivered;
            const std::string& code = e.quote.contractno1();
            int instrument = 0;
            std::from_chars(code.data(), code.data() + std::min<std::size_t>(code.size(), 5), instrument);
            qint64& seen = newest[static_cast<std::size_t>(instrument) % newest.size()];
            if (e.quote.qtotalqty() == lastSequence && seen != lastSequence)
                ++complete;
            seen = e.quote.qtotalqty();
            if (onQuote)
                onQuote(e.quote);
        });
        ready = subscribe<EventMQConnected>(&context, [this](const EventMQConnected&) { connected = true; });
        MQManager::Timing timing;
        timing.amqpHeartbeatSeconds = 60;  // a long set-up is no outage
        feed.setTiming(timing);
    }

    // Connects and binds every instrument; returns the id of the feed's thread.
    pid_t start(int port = brokerPort())
    {
        const std::set<pid_t> before = threadIds();
        feed.init(MQConnection::Settings{QStringLiteral("127.0.0.1"), port, QStringLiteral("guest"),
                                         QStringLiteral("guest"), QStringLiteral("/")});
        feed.subscribe(QString::fromStdString(kExchange));
        if (!spinUntil([this] { return connected; }, kSetUpPatienceMs))
            return 0;
        for (int i = 0; i < instruments; ++i)
            feed.addRoutingKey(QString::fromStdString(routingKey(i)));
        if (!spinUntil([this] { return !feed.hasPendingRequests(); }, kSetUpPatienceMs))
            return 0;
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
        while (complete < instruments && idle.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (delivered != last) {
                last = delivered;
                idle.restart();
            }
        }
        return complete == instruments;
    }
};

struct DrainPair {
    double bareSeconds = 0;
    double bareCpu = 0;
    double feedSeconds = 0;
    double feedCpu = 0;
    // The feed's own thread and the UI thread, each alone.
    double feedThreadCpu = 0;
    double uiThreadCpu = 0;
    int delivered = 0;
};

// The stream every drain of `instruments` serves, made once.
const AmqpStandIn::Stream& drainStream(int instruments)
{
    static std::map<int, AmqpStandIn::Stream> made;
    auto [at, added] = made.try_emplace(instruments);
    if (added) {
        for (int i = 0; i < kDrainMessages; ++i)
            at->second.add(routingKey(i % instruments), quote(i, instruments));
    }
    return at->second;
}

// One drain of `instruments` by the bare consumer, then by the feed, each from a stand-in of its
// own; empty text when both worked.
std::string drainPair(int instruments, DrainPair& out)
{
    const AmqpStandIn::Stream& stream = drainStream(instruments);
    {
        AmqpStandIn source(stream);
        RawClient bare;
        if (source.port() == 0 || !bare.open(source.port()) || !bare.consume(instruments))
            return "the bare consumer could not be set up";
        const double cpu = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        source.release();
        int received = 0;
        while (received < kDrainMessages
               && bare.receive(2000, [](amqp_bytes_t body) { benchmark::DoNotOptimize(body.len); }))
            ++received;
        out.bareSeconds = clock.nsecsElapsed() / 1e9;
        out.bareCpu = cpuSeconds(RUSAGE_SELF) - cpu;
        if (received < kDrainMessages || !spinUntil([&] { return source.written(); }, 5000))
            return "the bare consumer lost messages";
        out.bareCpu -= source.cpuSeconds();
    }
    AmqpStandIn source(stream);
    FeedRun run(kDrainMessages, instruments);
    const pid_t feedThreadId = source.port() == 0 ? 0 : run.start(source.port());
    if (feedThreadId == 0 || !source.consuming())
        return "the feed did not start";
    const double cpu = cpuSeconds(RUSAGE_SELF);
    const double uiCpu = cpuSeconds(RUSAGE_THREAD);
    const double threadCpu = threadCpuSeconds(feedThreadId);
    QElapsedTimer clock;
    clock.start();
    source.release();
    const bool all = run.waitForAll();
    out.feedSeconds = clock.nsecsElapsed() / 1e9;
    out.feedCpu = cpuSeconds(RUSAGE_SELF) - cpu;
    out.uiThreadCpu = cpuSeconds(RUSAGE_THREAD) - uiCpu;
    out.feedThreadCpu = threadCpuSeconds(feedThreadId) - threadCpu;
    out.delivered = run.delivered;
    if (!all || !spinUntil([&] { return source.written(); }, 5000))
        return "the newest quote of every instrument did not arrive";
    out.feedCpu -= source.cpuSeconds();
    run.feed.close();
    return std::string();
}

}  // namespace quote_feed_bench
}  // namespace

static void BM_FeedDrainVsBare(benchmark::State& state)
{
    const int instruments = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> ratios, cpuRatios, bareRates, feedRates, bareCpu, feedCpu, feedTimes, feedThread, uiThread;
        int delivered = 0;
        for (int pair = 0; pair < quote_feed_bench::kDrainWarmUps + quote_feed_bench::kDrainPairs; ++pair) {
            quote_feed_bench::DrainPair p;
            if (const std::string failure = quote_feed_bench::drainPair(instruments, p); !failure.empty()) {
                state.SkipWithError(failure.c_str());
                return;
            }
            if (pair < quote_feed_bench::kDrainWarmUps)
                continue;
            ratios.push_back(p.bareSeconds / p.feedSeconds);
            cpuRatios.push_back(p.feedCpu / p.bareCpu);
            bareRates.push_back(quote_feed_bench::kDrainMessages / p.bareSeconds);
            feedRates.push_back(quote_feed_bench::kDrainMessages / p.feedSeconds);
            bareCpu.push_back(p.bareCpu * 1e6 / quote_feed_bench::kDrainMessages);
            feedCpu.push_back(p.feedCpu * 1e6 / quote_feed_bench::kDrainMessages);
            feedTimes.push_back(p.feedSeconds);
            feedThread.push_back(p.feedThreadCpu * 1e6 / quote_feed_bench::kDrainMessages);
            uiThread.push_back(p.uiThreadCpu * 1e6 / quote_feed_bench::kDrainMessages);
            delivered = p.delivered;
        }
        state.SetIterationTime(quote_feed_bench::median(feedTimes));
        state.counters["ratio_to_bare"] = quote_feed_bench::median(ratios);
        state.counters["cpu_ratio"] = quote_feed_bench::median(cpuRatios);
        state.counters["bare_per_s"] = quote_feed_bench::median(bareRates);
        state.counters["feed_per_s"] = quote_feed_bench::median(feedRates);
        state.counters["bare_cpu_us_per_quote"] = quote_feed_bench::median(bareCpu);
        state.counters["feed_cpu_us_per_quote"] = quote_feed_bench::median(feedCpu);
        state.counters["feed_thread_us_per_quote"] = quote_feed_bench::median(feedThread);
        state.counters["ui_thread_us_per_quote"] = quote_feed_bench::median(uiThread);
        state.counters["delivered"] = delivered;
        state.counters["quote_bytes"] = quote_feed_bench::quoteBytes(instruments);
        state.counters["load"] = BenchCores::loadAverage();
    }
}
BENCHMARK(BM_FeedDrainVsBare)->Arg(100)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_FeedCpuAt5000VsBare(benchmark::State& state)
{
    if (!quote_feed_bench::haveBroker(state))
        return;
    for (auto _ : state) {
        std::vector<double> ratios, bareCpus, feedCpus, feedThread, uiThread;
        int delivered = 0;
        for (int pair = 0; pair < quote_feed_bench::kPairs; ++pair) {
            double bareCpu = 0;
            {
                quote_feed_bench::RawClient bare;
                if (!bare.open() || !bare.consume(quote_feed_bench::kPacedInstruments)) {
                    state.SkipWithError("the bare consumer could not be set up");
                    return;
                }
                quote_feed_bench::PacedPublisher publisher{quote_feed_bench::kPacedMessages, quote_feed_bench::kPacedRatePerSecond, quote_feed_bench::kPacedInstruments};
                publisher.start();
                const double cpu = quote_feed_bench::cpuSeconds(RUSAGE_SELF);
                publisher.go = true;
                int received = 0;
                while (received < quote_feed_bench::kPacedMessages && !publisher.failed
                       && bare.receive(2000, [](amqp_bytes_t body) { benchmark::DoNotOptimize(body.len); }))
                    ++received;
                const double total = quote_feed_bench::cpuSeconds(RUSAGE_SELF) - cpu;
                publisher.finish();
                bareCpu = total - publisher.cpu;
                if (received < quote_feed_bench::kPacedMessages || publisher.failed) {
                    state.SkipWithError("the bare consumer lost messages");
                    return;
                }
            }

            quote_feed_bench::FeedRun run(quote_feed_bench::kPacedMessages, quote_feed_bench::kPacedInstruments);
            const pid_t feedThreadId = run.start();
            if (feedThreadId == 0) {
                state.SkipWithError("the feed did not start");
                return;
            }
            quote_feed_bench::PacedPublisher publisher{quote_feed_bench::kPacedMessages, quote_feed_bench::kPacedRatePerSecond, quote_feed_bench::kPacedInstruments};
            publisher.start();
            const double cpu = quote_feed_bench::cpuSeconds(RUSAGE_SELF);
            const double uiCpu = quote_feed_bench::cpuSeconds(RUSAGE_THREAD);
            const double threadCpu = quote_feed_bench::threadCpuSeconds(feedThreadId);
            publisher.go = true;
            const bool all = run.waitForAll();
            feedThread.push_back((quote_feed_bench::threadCpuSeconds(feedThreadId) - threadCpu) * 1e6 / quote_feed_bench::kPacedMessages);
            uiThread.push_back((quote_feed_bench::cpuSeconds(RUSAGE_THREAD) - uiCpu) * 1e6 / quote_feed_bench::kPacedMessages);
            const double total = quote_feed_bench::cpuSeconds(RUSAGE_SELF) - cpu;
            publisher.finish();
            const double feedCpu = total - publisher.cpu;
            run.feed.close();
            if (!all || publisher.failed) {
                state.SkipWithError("the newest quote of every instrument did not arrive");
                return;
            }
            ratios.push_back(feedCpu / bareCpu);
            bareCpus.push_back(bareCpu * 1e6 / quote_feed_bench::kPacedMessages);
            feedCpus.push_back(feedCpu * 1e6 / quote_feed_bench::kPacedMessages);
            delivered = run.delivered;
        }
        state.SetIterationTime(1);
        state.counters["cpu_ratio"] = quote_feed_bench::median(ratios);
        state.counters["bare_cpu_us_per_quote"] = quote_feed_bench::median(bareCpus);
        state.counters["feed_cpu_us_per_quote"] = quote_feed_bench::median(feedCpus);
        state.counters["feed_thread_us_per_quote"] = quote_feed_bench::median(feedThread);
        state.counters["ui_thread_us_per_quote"] = quote_feed_bench::median(uiThread);
        state.counters["delivered"] = delivered;
        state.counters["quote_bytes"] = quote_feed_bench::quoteBytes(quote_feed_bench::kPacedInstruments);
        state.counters["load"] = BenchCores::loadAverage();
    }
}
BENCHMARK(BM_FeedCpuAt5000VsBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
namespace quote_feed_bench {

// A bare consumer on a thread of its own that notes the age of every quote it receives.
struct AgeWatcher {
    std::vector<double> agesMs;
    std::atomic<int> received{0};
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> release{false};
    int instruments = 0;
    std::thread thread;

    void start(int instrumentCount, std::size_t expected)
    {
        instruments = instrumentCount;
        agesMs.reserve(expected);
        thread = std::thread([this] {
            RawClient watcher;
            const bool consuming = watcher.open() && watcher.consume(instruments);
            failed = !consuming;
            ready = true;
            HqMsg::HqMsgReq message;
            while (consuming && !release) {
                watcher.receive(20, [&](amqp_bytes_t body) {
                    message.ParseFromArray(body.bytes, static_cast<int>(body.len));
                    agesMs.push_back((steadyNs() - message.yshqinfo().qpositionqty()) / 1e6);
                    ++received;
                });
            }
        });
        while (!ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void finish()
    {
        release = true;
        if (thread.joinable())
            thread.join();
    }
};

// A feed's run beside a bare consumer of the same quotes and a publisher that stamps each quote
// as it leaves: set up in that order, each waiting as long as it needs, before `publisher.go`.
// The age of every quote the feed delivers is kept; `onQuote` hears each one after that.
struct StampedRun {
    StampedRun(int messages_, int perSecond, int instruments_)
        : run(messages_, instruments_),
          messages(messages_),
          instruments(instruments_),
          publisher{messages_, perSecond, instruments_, true}
    {
        feedAgesMs.reserve(static_cast<std::size_t>(messages));
        run.onQuote = [this](const HqMsg::YsHqInfo& q) {
            feedAgesMs.push_back((steadyNs() - q.qpositionqty()) / 1e6);
            if (onQuote)
                onQuote(q);
        };
    }

    FeedRun run;
    int messages = 0;
    int instruments = 0;
    std::vector<double> feedAgesMs;
    std::function<void(const HqMsg::YsHqInfo&)> onQuote;
    AgeWatcher bare;
    PacedPublisher publisher;

    // False, with the reason given to `state`, when one of the three cannot be set up.
    bool start(benchmark::State& state)
    {
        if (run.start() == 0) {
            state.SkipWithError("the feed did not start");
            return false;
        }
        bare.start(instruments, static_cast<std::size_t>(messages));
        publisher.start();
        if (bare.failed || publisher.failed) {
            finish(0);
            state.SkipWithError("the bare consumer or the publisher could not be set up");
            return false;
        }
        return true;
    }

    // Gives the bare consumer up to `timeoutMs` to get every quote, then stops it and the publisher.
    void finish(int timeoutMs)
    {
        spinUntil([&] { return bare.received >= messages; }, timeoutMs);
        publisher.finish();
        bare.finish();
    }
};

}  // namespace quote_feed_bench
}  // namespace

static void BM_FeedAgeAt5000VsBare(benchmark::State& state)
{
    if (!quote_feed_bench::haveBroker(state))
        return;
    for (auto _ : state) {
        quote_feed_bench::StampedRun side(quote_feed_bench::kPacedMessages, quote_feed_bench::kPacedRatePerSecond, quote_feed_bench::kPacedInstruments);
        if (!side.start(state))
            return;
        quote_feed_bench::FeedRun& run = side.run;
        std::vector<double>& feedAgesMs = side.feedAgesMs;
        quote_feed_bench::AgeWatcher& bare = side.bare;
        quote_feed_bench::PacedPublisher& publisher = side.publisher;
        QElapsedTimer clock;
        clock.start();
        publisher.go = true;
        const bool all = run.waitForAll();
        const qint64 elapsedMs = clock.elapsed();
        side.finish(5000);
        run.feed.close();
        if (!all || publisher.failed || bare.received < quote_feed_bench::kPacedMessages) {
            state.SkipWithError("a quote did not arrive");
            return;
        }
        state.SetIterationTime(elapsedMs / 1000.0);
        const double bareP50 = quote_feed_bench::percentile(bare.agesMs, 0.5);
        const double bareP99 = quote_feed_bench::percentile(bare.agesMs, 0.99);
        const double bareMax = quote_feed_bench::percentile(bare.agesMs, 1.0);
        const double feedP50 = quote_feed_bench::percentile(feedAgesMs, 0.5);
        const double feedP99 = quote_feed_bench::percentile(feedAgesMs, 0.99);
        const double feedMax = quote_feed_bench::percentile(feedAgesMs, 1.0);
        state.counters["bare_age_p50_ms"] = bareP50;
        state.counters["bare_age_p99_ms"] = bareP99;
        state.counters["bare_age_max_ms"] = bareMax;
        state.counters["feed_age_p50_ms"] = feedP50;
        state.counters["feed_age_p99_ms"] = feedP99;
        state.counters["feed_age_max_ms"] = feedMax;
        state.counters["age_ratio_p50"] = feedP50 / bareP50;
        state.counters["age_ratio_p99"] = feedP99 / bareP99;
        state.counters["max_over_bare_ms"] = feedMax - bareMax;
        state.counters["delivered"] = static_cast<double>(feedAgesMs.size());
        state.counters["quote_bytes"] = quote_feed_bench::quoteBytes(quote_feed_bench::kPacedInstruments);
        state.counters["load"] = BenchCores::loadAverage();
    }
}
BENCHMARK(BM_FeedAgeAt5000VsBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
namespace quote_feed_bench {

constexpr int kFloodInstruments = 500;
constexpr auto kSlowHandler = std::chrono::milliseconds(1);
constexpr int kFloodRatePerSecond = 10 * 1000;  // ten times what the slow subscriber takes
constexpr int kFloodMessages = 5 * kFloodRatePerSecond;
constexpr int kProbeMs = 2;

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

}  // namespace quote_feed_bench
}  // namespace

static void BM_FeedFloodSlowSubscriber(benchmark::State& state)
{
    if (!quote_feed_bench::haveBroker(state))
        return;
    for (auto _ : state) {
        quote_feed_bench::StampedRun side(quote_feed_bench::kFloodMessages, quote_feed_bench::kFloodRatePerSecond, quote_feed_bench::kFloodInstruments);
        quote_feed_bench::FeedRun& run = side.run;
        std::vector<double>& agesMs = side.feedAgesMs;
        std::size_t maxQueue = 0;
        int outOfOrder = 0;
        double peakMb = 0;
        std::unordered_map<std::string, qint64> seen;
        EventBus& bus = EventBus::of(BusId::Main);
        side.onQuote = [&](const HqMsg::YsHqInfo& q) {
            qint64& last = seen[q.contractno1()];
            outOfOrder += q.qtotalqty() < last;
            last = q.qtotalqty();
            maxQueue = std::max(maxQueue, bus.pendingCount());
            const auto until = std::chrono::steady_clock::now() + quote_feed_bench::kSlowHandler;
            while (std::chrono::steady_clock::now() < until) {
            }
        };
        if (!side.start(state))
            return;
        quote_feed_bench::AgeWatcher& bare = side.bare;
        quote_feed_bench::PacedPublisher& publisher = side.publisher;

        // The event loop's pulse: how late a short timer comes back is how long the window could
        // neither paint nor take a key.
        QElapsedTimer clock;
        clock.start();
        std::vector<double> stallsMs;
        qint64 lastTick = 0;
        const double startMb = quote_feed_bench::residentMb();
        peakMb = startMb;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, &run.context, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTick)
                stallsMs.push_back(std::max(0.0, (now - lastTick) / 1e6 - quote_feed_bench::kProbeMs));
            lastTick = now;
            if (stallsMs.size() % 50 == 0)
                peakMb = std::max(peakMb, quote_feed_bench::residentMb());
            maxQueue = std::max(maxQueue, bus.pendingCount());
        });
        probe.start(quote_feed_bench::kProbeMs);
        publisher.go = true;
        qint64 publishedAtMs = -1;
        while (!publisher.failed && clock.elapsed() < 120000 && run.complete < quote_feed_bench::kFloodInstruments) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            if (publisher.done && publishedAtMs < 0)
                publishedAtMs = clock.elapsed();
        }
        const qint64 totalMs = clock.elapsed();
        probe.stop();
        side.finish(10000);
        run.feed.close();
        state.SetIterationTime(totalMs / 1000.0);
        if (publisher.failed || run.complete < quote_feed_bench::kFloodInstruments) {
            state.SkipWithError("the newest quote of every instrument did not arrive");
            return;
        }
        state.counters["stall_max_ms"] = quote_feed_bench::percentile(stallsMs, 1.0);
        state.counters["stall_p99_ms"] = quote_feed_bench::percentile(stallsMs, 0.99);
        state.counters["delivered"] = static_cast<double>(agesMs.size());
        state.counters["max_ui_queue"] = static_cast<double>(maxQueue);
        state.counters["rss_start_mb"] = startMb;
        state.counters["rss_peak_mb"] = peakMb;
        state.counters["age_p50_ms"] = quote_feed_bench::percentile(agesMs, 0.5);
        state.counters["age_p99_ms"] = quote_feed_bench::percentile(agesMs, 0.99);
        state.counters["bare_age_p50_ms"] = quote_feed_bench::percentile(bare.agesMs, 0.5);
        state.counters["bare_age_p99_ms"] = quote_feed_bench::percentile(bare.agesMs, 0.99);
        state.counters["catch_up_ms"] = static_cast<double>(totalMs - std::max<qint64>(publishedAtMs, 0));
        state.counters["out_of_order"] = outOfOrder;
        state.counters["quote_bytes"] = quote_feed_bench::quoteBytes(quote_feed_bench::kFloodInstruments);
        state.counters["load"] = BenchCores::loadAverage();
    }
}
BENCHMARK(BM_FeedFloodSlowSubscriber)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
