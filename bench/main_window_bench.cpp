// The main window while quotes pour in, offscreen: the program assembled as main() assembles it
// (MyApp: splash, login window, then the main window), the demo user signed in through the login
// window, against the devserver on a thread of its own so that serving it costs the window's thread
// nothing. Then 5,000 of the devserver's quotes a second go through a RabbitMQ broker for what
// the screens show (the instruments its publisher moves: the bar's indexes, the positions and the
// market list's rows, in turn), which reach the screens through the program's own feed, while a user types a stock
// code into the search box and clears it again, ten keystrokes a second. A 1 ms timer measures
// how late the event loop comes back (the stall a user would feel). The yardstick is the same
// window and the same typing without quotes. After a warm-up pass of each, the quiet and the
// loaded passes take turns, so that neither gets the machine's quiet or busy moments alone:
// stall_max_ms and stall_p99_ms under quotes, quiet_* without (over all passes of each), the index
// bar's paints per second, the market list's paints per second and the quotes delivered.
// The window's threads run on the bench's two cores (bench_cores.h), the devserver and the broker
// beside them; BM_MainWindowUnderQuotes/<n> runs n busy threads beside the window as well (a load
// of n), on any core. load is the machine's load average as the figure was taken. It needs a broker:
//   export ORBADESK_BROKER_PORT=$(scripts/broker.sh start W)
//   build/bench/orbadesk_gui_bench --benchmark_filter=MainWindow
//   scripts/broker.sh stop W
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include "bench_cores.h"
#include "bench_program.h"
#include "common/app_services.h"
#include "common/controller_registry.h"
#include "amqp_client.h"
#include "dev_server.h"
#include "live_prices.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/main_title_bar_view.h"
#include "pages/main/main_view.h"
#include "pages/main/stock_search_box_view.h"
#include "pages/market/market_view.h"
#include "router/app_window.h"
#include "router/my_app.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "widgets/quote_list_table.h"
#include "quote_feed_publisher.h"

namespace {

using namespace BenchProgram;
namespace main_window_bench {

constexpr int kQuotesPerSecond = 5000;
constexpr int kSeconds = 3;
constexpr int kRounds = 3;

int brokerPort()
{
    return qEnvironmentVariableIntValue("ORBADESK_BROKER_PORT");
}

// `count` threads that keep a core busy each, on any core, until destroyed: a load beside the window.
class BusyLoad final {
public:
    explicit BusyLoad(int count)
    {
        const BenchCores::Unpinned anyCore;
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyLoad()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The devserver's quotes for what the screens show, published through the broker at a steady
// rate by a thread of its own (beside the window's cores): the devserver's publisher makes each
// quote as it sends it, which on a loaded machine keeps it well under 5,000 a second, so the
// quotes it would send are made beforehand, by its own live prices, and sent as it sends them
// (on both exchanges, under the key of each instrument).
class PacedFeed final {
public:
    struct Quote {
        QString key;
        QByteArray body;
    };

    // Starts publishing `quotes` in turn, `perSecond` a second; false when the broker is not there.
    bool start(const DevServer::Broker& broker, std::vector<Quote> quotes, int perSecond)
    {
        m_quotes = std::move(quotes);
        m_stop = false;
        m_published = 0;
        std::atomic<int> opened{0};
        const BenchCores::Unpinned anyCore;
        m_thread = std::thread([this, broker, perSecond, &opened] {
            AmqpClient client;
            bool ok = client.open(broker.host, broker.port, broker.user, broker.password);
            for (const QString& exchange : QuoteFeedPublisher::exchanges())
                ok = ok && client.declareExchange(exchange);
            opened = ok ? 1 : -1;
            if (!ok)
                return;
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t sent = 0; !m_stop; ++sent) {
                const Quote& q = m_quotes[sent % m_quotes.size()];
                for (const QString& exchange : QuoteFeedPublisher::exchanges())
                    client.publish(exchange, q.key, q.body);
                ++m_published;
                if (sent % 5 == 4)
                    std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(sent + 1) * 1000000 / perSecond));
            }
        });
        while (opened == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return opened > 0;
    }
    // Stops publishing; the quotes sent so far.
    qint64 stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_published;
    }
    ~PacedFeed() { stop(); }

private:
    std::vector<Quote> m_quotes;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_published{0};
    std::thread m_thread;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

}  // namespace main_window_bench
}  // namespace

static void BM_MainWindowUnderQuotes(benchmark::State& state)
{
    if (main_window_bench::brokerPort() <= 0) {
        state.SkipWithError("set ORBADESK_BROKER_PORT to a running broker");
        return;
    }
    std::optional<BenchCores::Unpinned> serverOwnCores;
    serverOwnCores.emplace();  // the devserver's thread runs beside the window's cores
    ServerThread devserver;
    serverOwnCores.reset();
    if (!devserver.start(3000)) {
        state.SkipWithError("the devserver does not start");
        return;
    }
    DevServer& server = *devserver.server;
    DevServer::Broker broker;
    broker.port = main_window_bench::brokerPort();
    devserver.run([&] {
        server.setBroker(broker);
        // A morning of trading on the markets of Hong Kong and the mainland, whatever the hour.
        server.livePrices().runFrom(LivePrices::marketClockAt(QStringLiteral("10:30"), QDateTime::currentDateTime()));
    });
    devserver.useAsBootstrap();

    auto program = std::make_unique<MyApp>();
    AppWindow& window = program->window();
    if (!spinUntil([&] { return window.currentRoute() == QStringLiteral("/login"); }, 20000)) {
        state.SkipWithError("the start-up does not finish");
        return;
    }
    if (!signIn(window)) {
        state.SkipWithError("the demo user does not sign in");
        return;
    }
    auto* page = qobject_cast<MainPage*>(window.currentPage());
    if (!page || !spinUntil([&] { return !page->indexBar()->items().empty(); }, 20000)) {
        state.SkipWithError("the main window shows no index");
        return;
    }
    auto* marketPage = window.findChild<MarketPage*>();
    auto* market = marketPage ? qobject_cast<QuoteListTable*>(marketPage->table()) : nullptr;
    if (!market) {
        state.SkipWithError("the main window shows no market list");
        return;
    }
    QObject context;
    // Twenty quotes of each instrument the devserver's publisher would move now, made by it.
    std::vector<main_window_bench::PacedFeed::Quote> made;
    devserver.run([&] {
        LivePrices& prices = server.livePrices();
        const QStringList codes = QuoteFeedPublisher::of(&server)->instruments();
        for (int round = 0; round < 20; ++round) {
            for (const QString& code : codes) {
                if (!prices.isTrading(code))
                    continue;
                HqMsg::HqMsgReq message;
                *message.mutable_yshqinfo() = prices.nextQuote(code);
                const int type = prices.stock(code).value(QStringLiteral("type")).toInt();
                made.push_back({QuoteFeedPublisher::routingKey(type, code),
                                QByteArray::fromStdString(message.SerializeAsString())});
            }
        }
    });
    if (made.empty()) {
        state.SkipWithError("no instrument the screens show is trading");
        return;
    }
    main_window_bench::PacedFeed feed;
    bool publishing = false;
    QLineEdit* field = page->titleBar()->searchBox()->field();
    field->setFocus();

    // One run of kSeconds: the user types, and with `quotes` the devserver publishes. Gives the
    // lateness of a 1 ms tick, the quotes delivered and the index bar's and the list's paints.
    struct Run {
        std::vector<double> lateMs;
        int delivered = 0;
        int paints = 0;
        int listPaints = 0;
        qint64 published = 0;
    };
    auto runFor = [&](bool quotes) {
        Run r;
        const int paintsBefore = page->indexBar()->paints();
        const int listPaintsBefore = market->paints();
        EventSubscription count = subscribe<EventMarket>(&context, [&](const EventMarket&) { ++r.delivered; });
        QElapsedTimer clock;
        clock.start();
        // Ten keystrokes a second: a code typed digit by digit, then cleared.
        QTimer typing;
        typing.setInterval(100);
        int keystroke = 0;
        QObject::connect(&typing, &QTimer::timeout, &context, [&] {
            if (++keystroke % 5 == 0)
                field->clear();
            else
                field->insert(QString::number(keystroke % 10));
        });
        // How late a 1 ms tick comes back is how long the loop was held.
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        qint64 lastTick = 0;
        QObject::connect(&probe, &QTimer::timeout, &context, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTick)
                r.lateMs.push_back(std::max(0.0, double(now - lastTick) / 1e6 - 1));
            lastTick = now;
        });
        if (quotes)
            publishing = feed.start(broker, made, main_window_bench::kQuotesPerSecond);
        typing.start();
        probe.start();
        // The loop sleeps when it has nothing to do, as the program's does.
        QEventLoop loop;
        QTimer::singleShot(main_window_bench::kSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        if (quotes)
            r.published = feed.stop();
        typing.stop();
        probe.stop();
        // The quotes under way still arrive before the next pass.
        QEventLoop drain;
        QTimer::singleShot(300, &drain, &QEventLoop::quit);
        drain.exec();
        field->clear();
        r.paints = page->indexBar()->paints() - paintsBefore;
        r.listPaints = market->paints() - listPaintsBefore;
        return r;
    };

    for (auto _ : state) {
        const main_window_bench::BusyLoad load(int(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        runFor(false);
        runFor(true);
        if (!publishing) {
            state.SkipWithError("the devserver's quote feed cannot reach the broker");
            break;
        }
        Run quiet;
        Run loaded;
        for (int round = 0; round < main_window_bench::kRounds; ++round) {
            for (const bool quotes : {false, true}) {
                const Run r = runFor(quotes);
                Run& into = quotes ? loaded : quiet;
                into.lateMs.insert(into.lateMs.end(), r.lateMs.begin(), r.lateMs.end());
                into.delivered += r.delivered;
                into.paints += r.paints;
                into.listPaints += r.listPaints;
                into.published += r.published;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        auto worst = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
        state.counters["quotes"] = loaded.delivered;
        state.counters["quotes_per_s"] = double(loaded.delivered) / (main_window_bench::kSeconds * main_window_bench::kRounds);
        state.counters["published_per_s"] = double(loaded.published) / (main_window_bench::kSeconds * main_window_bench::kRounds);
        state.counters["stall_max_ms"] = worst(loaded.lateMs);
        state.counters["stall_p99_ms"] = main_window_bench::percentile(loaded.lateMs, 0.99);
        state.counters["quiet_stall_max_ms"] = worst(quiet.lateMs);
        state.counters["quiet_stall_p99_ms"] = main_window_bench::percentile(quiet.lateMs, 0.99);
        state.counters["bar_paints_per_s"] = double(loaded.paints) / (main_window_bench::kSeconds * main_window_bench::kRounds);
        state.counters["list_paints_per_s"] = double(loaded.listPaints) / (main_window_bench::kSeconds * main_window_bench::kRounds);
        state.counters["load"] = BenchCores::loadAverage();
    }
    program.reset();
    MQManager::getInstance().close();
    ControllerRegistry::instance().clear();
    qunsetenv("ORBADESK_BOOTSTRAP_HOST");
    qunsetenv("ORBADESK_BOOTSTRAP_PORT");
}
BENCHMARK(BM_MainWindowUnderQuotes)->Arg(0)->Arg(4)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
