// Live quotes per second on loopback: from publish until the newest quote is delivered on the UI
// thread (the feed merges the older ones of the instrument on the way), against a bare rabbitmq-c
// consumer of the same broker in the same run. Needs a broker:
//   port=$(scripts/broker.sh start /tmp/bench-broker.env)
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Feed
//   scripts/broker.sh stop /tmp/bench-broker.env
// BM_FeedToUiThread reports ratio_to_bare, its rate over the bare consumer's.
// BM_FeedFloodSlowSubscriber floods the feed (200,000 quotes over 50 instruments at 17,500 per
// second) while one subscriber spends 100 us on every quote, as a busy screen does, and reports
// what the user would feel: how far the UI thread's queue and the memory grow, how old a shown
// price gets and how long the event loop stalls. A bare consumer of the same quotes on its own
// thread gives the age that the broker and the machine add (bare_latency_*). Run it alone:
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Flood
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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

constexpr int kMessages = 20000;
const QString kExchange = QStringLiteral("BenchStock");
const QString kKey = QStringLiteral("stock.3.000001_XSHG");
double g_bareRate = 0;

int brokerPort()
{
    return qEnvironmentVariableIntValue("ORBADESK_BROKER_PORT");
}

bool openClient(AmqpClient& c)
{
    return c.open(QStringLiteral("127.0.0.1"), brokerPort(), QStringLiteral("guest"), QStringLiteral("guest"))
           && c.declareExchange(kExchange);
}

// A small quote message, as the feed carries for an index.
QByteArray smallQuote(int i)
{
    HqMsg::HqMsgReq message;
    HqMsg::YsHqInfo& q = *message.mutable_yshqinfo();
    q.set_contractno1("000001_XSHG");
    q.set_qlastprice(3050.0 + i % 100 * 0.01);
    q.set_qtotalqty(i);
    for (int level = 0; level < 5; ++level) {
        q.add_qbidprice(3049.9 - level * 0.01);
        q.add_qaskprice(3050.1 + level * 0.01);
        q.add_qbidqty(100 * (level + 1));
        q.add_qaskqty(100 * (level + 1));
    }
    return QByteArray::fromStdString(message.SerializeAsString());
}

// A publisher that closes at once may have its last messages dropped by a broker that has not
// read them yet; the publishers here stay connected until the consumer is done.
void holdUntil(const std::atomic<bool>& release)
{
    while (!release)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void publishAll(std::atomic<bool>* failed, const std::atomic<bool>* release)
{
    AmqpClient publisher;
    if (!openClient(publisher)) {
        *failed = true;
        return;
    }
    for (int i = 0; i < kMessages; ++i) {
        if (!publisher.publish(kExchange, kKey, smallQuote(i))) {
            *failed = true;
            return;
        }
    }
    holdUntil(*release);
}

}  // namespace

static void BM_BareConsumer(benchmark::State& state)
{
    if (brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    for (auto _ : state) {
        AmqpClient consumer;
        if (!openClient(consumer) || !consumer.consume(kExchange, {kKey})) {
            state.SkipWithError("cannot consume");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> failed{false};
        std::atomic<bool> release{false};
        std::thread publisher(publishAll, &failed, &release);
        int received = 0;
        while (received < kMessages && !failed) {
            if (auto m = consumer.next(1000)) {
                HqMsg::HqMsgReq message;
                message.ParseFromArray(m->body.constData(), static_cast<int>(m->body.size()));
                benchmark::DoNotOptimize(message.yshqinfo().qlastprice());
                ++received;
            } else {
                break;
            }
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        release = true;
        publisher.join();
        state.SetIterationTime(seconds);
        if (received < kMessages) {
            state.SkipWithError("messages were lost");
            return;
        }
        g_bareRate = received / seconds;
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareConsumer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_FeedToUiThread(benchmark::State& state)
{
    if (brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    const MQConnection::Settings broker{QStringLiteral("127.0.0.1"), brokerPort(), QStringLiteral("guest"),
                                        QStringLiteral("guest")};
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));  // the feed's console lines
    QObject context;
    // Wakes the waiting loop now and then, so an idle feed ends the wait.
    QTimer tick;
    tick.start(50);
    int delivered = 0;
    bool newestShown = false;
    bool connected = false;
    EventSubscription quotes = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
        benchmark::DoNotOptimize(e.quote.qlastprice());
        ++delivered;
        newestShown = e.quote.qtotalqty() == kMessages - 1;
    });
    EventSubscription ready = subscribe<EventMQConnected>(&context, [&](const EventMQConnected&) { connected = true; });
    double rate = 0;
    for (auto _ : state) {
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
        connected = false;
        delivered = 0;
        newestShown = false;
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> failed{false};
        std::atomic<bool> release{false};
        std::thread publisher(publishAll, &failed, &release);
        QElapsedTimer idle;
        idle.start();
        int last = 0;
        while (!newestShown && !failed && idle.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (delivered != last) {
                last = delivered;
                idle.restart();
            }
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        release = true;
        publisher.join();
        state.SetIterationTime(seconds);
        if (!newestShown) {
            state.SkipWithError("the newest quote did not arrive");
            return;
        }
        rate = kMessages / seconds;
        feed.close();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["delivered"] = delivered;
    if (g_bareRate > 0)
        state.counters["ratio_to_bare"] = rate / g_bareRate;
}
BENCHMARK(BM_FeedToUiThread)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
