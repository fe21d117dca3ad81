// Live quotes per second on loopback: from publish to EventMarket delivered on the UI thread,
// against a bare rabbitmq-c consumer of the same broker in the same run. Needs a broker:
//   port=$(scripts/broker.sh start /tmp/bench-broker.env)
//   ORBADESK_BROKER_PORT=$port build/bench/orbadesk_bench --benchmark_filter=Feed
//   scripts/broker.sh stop /tmp/bench-broker.env
// BM_FeedToUiThread reports ratio_to_bare, its rate over the bare consumer's.
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include "amqp_client.h"
#include "hq_msg.pb.h"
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
    q.set_qtotalqty(1000000 + i);
    for (int level = 0; level < 5; ++level) {
        q.add_qbidprice(3049.9 - level * 0.01);
        q.add_qaskprice(3050.1 + level * 0.01);
        q.add_qbidqty(100 * (level + 1));
        q.add_qaskqty(100 * (level + 1));
    }
    return QByteArray::fromStdString(message.SerializeAsString());
}

void publishAll(std::atomic<bool>* failed)
{
    AmqpClient publisher;
    if (!openClient(publisher)) {
        *failed = true;
        return;
    }
    const QByteArray body = smallQuote(1);
    for (int i = 0; i < kMessages; ++i) {
        if (!publisher.publish(kExchange, kKey, body)) {
            *failed = true;
            return;
        }
    }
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
        std::thread publisher(publishAll, &failed);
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
        publisher.join();
        const double seconds = clock.nsecsElapsed() / 1e9;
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
    bool connected = false;
    EventSubscription quotes = subscribe<EventMarket>(&context, [&](const EventMarket& e) {
        benchmark::DoNotOptimize(e.quote.qlastprice());
        ++delivered;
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
        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> failed{false};
        std::thread publisher(publishAll, &failed);
        QElapsedTimer idle;
        idle.start();
        int last = 0;
        while (delivered < kMessages && !failed && idle.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (delivered != last) {
                last = delivered;
                idle.restart();
            }
        }
        publisher.join();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (delivered < kMessages) {
            state.SkipWithError("quotes were lost");
            return;
        }
        rate = delivered / seconds;
        feed.close();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    if (g_bareRate > 0)
        state.counters["ratio_to_bare"] = rate / g_bareRate;
}
BENCHMARK(BM_FeedToUiThread)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
