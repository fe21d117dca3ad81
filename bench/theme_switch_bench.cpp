// A theme switch on the signed-in main window, offscreen: the program assembled as main() assembles
// it, the demo user signed in through the login window, every page of the rail shown once (so the
// trade page's record tabs and the Mine page are built and set aside), then the theme switched as
// the settings switch it ("topicColor" stored, ThemeUtils::changeTheme), light and dark in turn.
// Counters, medians over the switches:
//   apply_ms     the switch itself: palette and font handed to the application, the widgets shown
//                restyled, the views' own restyles, until the loop is idle
//   aside_ms     from the switch until the widgets set aside (hidden pages, tabs) are restyled too,
//                in steps while the loop is idle
//   redraw_ms    the screens redrawn, as they are a moment later (rebuildRequested), until idle
//   sheet_ms     the application's style sheet set again as it is, on the same window: the
//                repolish of every widget under it
// The window's thread runs on the bench's two cores (bench_cores.h), the devserver beside them.
//   build/bench/orbadesk_gui_bench --benchmark_filter=ThemeSwitch
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "bench_cores.h"
#include "bench_program.h"
#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "router/app_window.h"
#include "router/my_app.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/sp_util.h"
#include "widgets/theme_palette.h"

namespace {
namespace theme_switch_bench {

constexpr int kSwitches = 6;
constexpr int kStoredLight = 1;
constexpr int kStoredDark = 2;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets every posted event run, then returns once a zero timer has come back: the loop is idle.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace theme_switch_bench
}  // namespace

static void BM_ThemeSwitch(benchmark::State& state)
{
    std::optional<BenchCores::Unpinned> serverOwnCores;
    serverOwnCores.emplace();
    BenchProgram::ServerThread devserver;
    serverOwnCores.reset();
    if (!devserver.start(3000)) {
        state.SkipWithError("the devserver does not start");
        return;
    }
    devserver.useAsBootstrap();
    auto program = std::make_unique<MyApp>();
    AppWindow& window = program->window();
    if (!BenchProgram::spinUntil([&] { return window.currentRoute() == QStringLiteral("/login"); }, 20000)) {
        state.SkipWithError("the start-up does not finish");
        return;
    }
    if (!BenchProgram::signIn(window)) {
        state.SkipWithError("the demo user does not sign in");
        return;
    }
    // Every page of the rail once, back to the market.
    for (const int page : {1, 2, 3, 4, 0}) {
        QWidget* item = BenchProgram::waitFor(&window, QStringLiteral("main_rail_item_%1").arg(page));
        if (!item) {
            state.SkipWithError("the main window shows no rail");
            return;
        }
        BenchProgram::click(item);
        BenchProgram::spinUntil([] { return false; }, 1500);
    }
    bool redrawn = false;
    QObject context;
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, &context, [&] { redrawn = true; });

    for (auto _ : state) {
        std::vector<double> apply;
        std::vector<double> aside;
        std::vector<double> redraw;
        std::vector<double> sheet;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < theme_switch_bench::kSwitches; ++i) {
            SPUtil::instance().setInt(i % 2 == 0 ? theme_switch_bench::kStoredLight : theme_switch_bench::kStoredDark);
            redrawn = false;
            QElapsedTimer timer;
            timer.start();
            ThemeUtils::changeTheme();
            theme_switch_bench::settle();
            apply.push_back(theme_switch_bench::msSince(timer));
            BenchProgram::spinUntil([] { return !ThemePalette::restylePending(); }, 10000);
            aside.push_back(theme_switch_bench::msSince(timer));
            BenchProgram::spinUntil([&] { return redrawn; }, 5000);
            theme_switch_bench::settle();
            // The redraw once more, timed from its start.
            timer.restart();
            Q_EMIT ThemeUtils::instance().rebuildRequested();
            theme_switch_bench::settle();
            redraw.push_back(theme_switch_bench::msSince(timer));
            timer.restart();
            qApp->setStyleSheet(qApp->styleSheet());
            theme_switch_bench::settle();
            sheet.push_back(theme_switch_bench::msSince(timer));
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["apply_ms"] = theme_switch_bench::median(apply);
        state.counters["aside_ms"] = theme_switch_bench::median(aside);
        state.counters["redraw_ms"] = theme_switch_bench::median(redraw);
        state.counters["sheet_ms"] = theme_switch_bench::median(sheet);
        state.counters["load"] = BenchCores::loadAverage();
    }
    program.reset();
    MQManager::getInstance().close();
    ControllerRegistry::instance().clear();
}
BENCHMARK(BM_ThemeSwitch)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
