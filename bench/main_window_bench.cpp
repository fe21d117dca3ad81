// The main window while quotes pour in, offscreen, against the devserver in this process: the
// demo user signed in, the window shown with its index bar, and 5,000 quotes a second on the main
// bus (a fifth of them for the bar's indexes, every one with a new last price) while a user types
// a stock code into the search box and clears it again, ten keystrokes a second. A 1 ms timer
// measures how late the event loop comes back (the stall a user would feel); the counters give
// the worst and the 99th-percentile lateness, the index bar's paints per second and the quotes
// delivered. Run it alone: build/bench/orbadesk_bench_gui
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "common/app_services.h"
#include "common/controller_registry.h"
#include "common/ob_utils.h"
#include "common/services_config.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/main/index_bar_view.h"
#include "pages/main/main_title_bar_view.h"
#include "pages/main/main_view.h"
#include "pages/main/stock_search_box_view.h"
#include "pages/splash/splash_logic.h"
#include "router/app_window.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/market_event.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

constexpr int kQuotesPerSecond = 5000;
constexpr int kSeconds = 3;

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

}  // namespace

static void BM_MainWindowUnderQuotes(benchmark::State& state)
{
    DevServer server;
    server.setUniverseSize(3000);
    if (!server.start()) {
        state.SkipWithError("the devserver does not start");
        return;
    }
    ServicesConfig::financeApiBaseUrl = server.restBaseUrl();
    ServicesConfig::quoteApiBaseUrl = server.quoteBaseUrl();
    ServicesConfig::handToTransports();
    qputenv("ORBADESK_BOOTSTRAP_HOST", "127.0.0.1");
    qputenv("ORBADESK_BOOTSTRAP_PORT", QByteArray::number(server.ports().rest));
    PrefKeys::homeEnvironment.set(1);

    AppWindow window;
    Navigator::install(&window);
    window.pushRoute(QStringLiteral("/"));
    window.showCentred(QSize(620, 420));
    if (!spinUntil([&] { return window.currentRoute() == QStringLiteral("/login"); }, 20000)) {
        state.SkipWithError("the start-up does not finish");
        return;
    }
    // The session the login window leaves behind: the user stored, the trade account signed in.
    QObject context;
    std::optional<RespEmailLogin> user;
    LoginApi::userEmailLogin(&context,
                             ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail,
                                                             OBUtils::stringMD5(DevAccounts::kDemoPassword)),
                             [&](const RespEmailLogin& r) { user = r; }, {});
    if (!spinUntil([&] { return user.has_value(); }, 5000) || DBManager::getInstance().saveUser(*user) <= 0) {
        state.SkipWithError("the demo user does not sign in");
        return;
    }
    DBUserTradeAccount account = DBManager::getInstance().getTradeAccount(3);
    account.status = 1;
    DBManager::getInstance().saveTradeAccount(account);
    window.replaceRoute(QStringLiteral("/main"));
    auto* page = qobject_cast<MainPage*>(window.currentPage());
    if (!page || !spinUntil([&] { return !page->indexBar()->items().empty(); }, 5000)) {
        state.SkipWithError("the main window shows no index");
        return;
    }
    QList<QString> indexes;
    for (const IndexBarView::Item& item : page->indexBar()->items())
        indexes.append(item.stock->innerCode);
    QLineEdit* field = page->titleBar()->searchBox()->field();
    field->setFocus();

    for (auto _ : state) {
        std::vector<double> lateMs;
        int delivered = 0;
        int sequence = 0;
        const int paintsBefore = page->indexBar()->paints();
        EventSubscription count = subscribe<EventMarket>(&context, [&](const EventMarket&) { ++delivered; });
        QElapsedTimer clock;
        clock.start();
        // Every millisecond, the quotes due by now, in one delivery as the feed hands them over.
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        feed.setInterval(1);
        QObject::connect(&feed, &QTimer::timeout, &context, [&] {
            const int due = int(clock.elapsed() * kQuotesPerSecond / 1000) - sequence;
            if (due <= 0)
                return;
            auto quotes = std::make_shared<std::vector<EventMarket>>();
            for (int i = 0; i < due; ++i, ++sequence) {
                EventMarket event;
                const bool index = sequence % 5 == 0;
                const QString code = index ? indexes[(sequence / 5) % indexes.size()]
                                           : QStringLiteral("BENCH_%1").arg(sequence % 500);
                event.quote.set_contractno1(code.toStdString());
                event.quote.set_qlastprice(1000 + (sequence % 997) * 0.01);
                event.quote.set_qchangevalue((sequence % 7) - 3);
                event.quote.set_qchangerate(((sequence % 7) - 3) * 0.1);
                quotes->push_back(std::move(event));
            }
            publishAll(std::shared_ptr<const std::vector<EventMarket>>(quotes));
        });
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
                lateMs.push_back(std::max(0.0, double(now - lastTick) / 1e6 - 1));
            lastTick = now;
        });
        feed.start();
        typing.start();
        probe.start();
        const auto start = std::chrono::steady_clock::now();
        // The loop sleeps when it has nothing to do, as the program's does.
        QEventLoop run;
        QTimer::singleShot(kSeconds * 1000, &run, &QEventLoop::quit);
        run.exec();
        feed.stop();
        typing.stop();
        probe.stop();
        spinUntil([&] { return delivered >= sequence; }, 5000);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["quotes"] = delivered;
        state.counters["late_max_ms"] = lateMs.empty() ? 0 : *std::max_element(lateMs.begin(), lateMs.end());
        state.counters["late_p99_ms"] = percentile(lateMs, 0.99);
        state.counters["bar_paints_per_s"] = double(page->indexBar()->paints() - paintsBefore) / kSeconds;
    }
    window.close();
    MQManager::getInstance().close();
    Navigator::install(nullptr);
    ControllerRegistry::instance().clear();
    qunsetenv("ORBADESK_BOOTSTRAP_HOST");
    qunsetenv("ORBADESK_BOOTSTRAP_PORT");
}
BENCHMARK(BM_MainWindowUnderQuotes)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // A home of its own: the run's preferences, database and caches never touch the user's.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orbadesk-bench-XXXXXX"));
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("ORBADESK_SECRET_STORE", "file");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbadesk"));
    QCoreApplication::setApplicationName(QStringLiteral("Orbadesk"));
    AppServices services;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
