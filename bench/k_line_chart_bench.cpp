// K-line chart painting: a 1,000-bar series drawn into a 1,200 x 600 image with the candle,
// volume and MACD panes and the pointer over the chart. Each frame is paired with a yardstick
// that only fills the rectangles of the same frame (candle bodies and wicks, volume bars, MACD
// bars), worked out before timing; both draw into the same image, in turns in the same
// iterations. Counters: fps (frames per second of the chart), ratio_to_bare (the chart's time
// over the yardstick's). Run:
//   build/bench/orbadesk_bench --benchmark_filter=KLine
// BM_KLineFrame draws every layer anew; BM_KLineLiveBar changes the last bar's close as a live
// quote does (the page's bundle is copied on write, as the page's own would be), brings the
// last bar's indicators up to date and repaints; BM_KLinePointer moves the pointer only, so the
// kept base layer is reused. BM_KLineLastBarIndicators times the live indicator update of the
// last bar against a whole run of TZDataUtil::calculate (counter whole_run_ratio: the update's
// time over the whole run's).
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "kline_chart/k_line_chart_frame.h"
#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/k_line_pane_geometry.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"
#include "kline_chart/tz_k_line_chart_state.h"

namespace {
namespace k_line_chart_bench {

using Clock = std::chrono::steady_clock;
constexpr QSize kSize(1200, 600);
const KLineChartColors kColors{QColor(0xFF292D32), QColor(0xFFC5CDD8), QColor(0xFFFFFFFF), QColor(0xFF2A2E34)};
const KLineChartPanes kPanes{120, 150, 0.08};

QList<KLineInfo> series(qsizetype n)
{
    QList<KLineInfo> bars;
    bars.reserve(n);
    double close = 10;
    for (qsizetype i = 0; i < n; ++i) {
        KLineInfo bar;
        bar.open = close;
        close = std::max(1.0, close + std::sin(double(i) / 7) * 0.08 + double(i % 13 - 6) * 0.01);
        bar.close = close;
        bar.high = std::max(bar.open, bar.close) + 0.05;
        bar.low = std::min(bar.open, bar.close) - 0.05;
        bar.volume = 100000 + (i * 7919) % 500000;
        bar.time = 1704186000000 + i * 86400000LL;
        bars.append(bar);
    }
    TZDataUtil::calculate(bars);
    return bars;
}

struct Bare {
    std::vector<QRectF> rects;
    std::vector<QColor> colors;
};

// The rectangles that the frame fills, at the same places.
Bare bareRects(const QList<KLineInfo>& bars, const KLineChartFrame& frame, const TZKLineChartState& state)
{
    Bare bare;
    const QRectF candle = frame.candleRect(kSize);
    const QRectF volume = frame.volumeRect(kSize);
    const QRectF index = frame.indexRect(kSize);
    const double pw = KLinePaneGeometry::plotWidth(kSize.width());
    const KLineWindow window = KLinePaneGeometry::window(bars.size(), pw, state.scale(), state.scrollX());
    const KLineValueRange prices = *KLinePaneGeometry::candleRange(bars, window, kPanes.paddingRatio);
    const double maxVol = KLinePaneGeometry::volumeMax(bars, window);
    const KLineValueRange macd = *KLinePaneGeometry::indexRange(bars, window, TZKLineVolType::MACD);
    const double volumePlot = volume.height() - 20;
    const double indexPlot = index.height() - 40;
    for (qsizetype i = 0; i < window.count; ++i) {
        const KLineInfo& bar = bars.at(window.first + i);
        const double x = KLinePaneGeometry::slotCentre(i, window.slotWidth);
        const QColor color = QColor::fromRgba(TZDataUtil::getKLineUpDownColor(window.first + i, bars));
        const auto y = [&](double v) { return KLinePaneGeometry::valueToY(v, prices, candle.height()); };
        bare.rects.emplace_back(QPointF(x - 4.25, std::min(y(bar.open), y(bar.close))),
                                QPointF(x + 4.25, std::max(y(bar.open), y(bar.close)) + 1));
        bare.rects.emplace_back(QPointF(x - 0.75, y(bar.high)), QPointF(x + 0.75, y(bar.low) + 1));
        bare.colors.insert(bare.colors.end(), 2, color);
        const double left = 10 + double(i) * window.slotWidth;
        bare.rects.emplace_back(QPointF(left, volume.top() + 20 + volumePlot * (1 - double(bar.volume) / maxVol)),
                                QPointF(left + window.slotWidth - 1, volume.bottom()));
        bare.colors.push_back(color);
        const double zero = index.top() + 20 + KLinePaneGeometry::valueToY(0, macd, indexPlot);
        bare.rects.emplace_back(QPointF(x - 0.5, index.top() + 20 + KLinePaneGeometry::valueToY(bar.macd, macd, indexPlot)),
                                QPointF(x + 0.5, zero));
        bare.colors.push_back(QColor::fromRgba(bar.macd > 0 ? TZChartConfig::upColor : TZChartConfig::dnColor));
    }
    return bare;
}

// Runs `chart` and the bare fill in turns, each into `image`; reports the chart's time.
template<class Chart>
void pair(benchmark::State& state, QImage& image, const Bare& bare, Chart chart)
{
    double chartSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        const auto chartStart = Clock::now();
        {
            QPainter painter(&image);
            chart(painter);
        }
        const auto chartEnd = Clock::now();
        image.fill(Qt::transparent);
        const auto bareStart = Clock::now();
        {
            QPainter painter(&image);
            for (size_t i = 0; i < bare.rects.size(); ++i)
                painter.fillRect(bare.rects[i], bare.colors[i]);
        }
        const auto bareEnd = Clock::now();
        benchmark::DoNotOptimize(image.constBits());
        const double seconds = std::chrono::duration<double>(chartEnd - chartStart).count();
        chartSeconds += seconds;
        bareSeconds += std::chrono::duration<double>(bareEnd - bareStart).count();
        state.SetIterationTime(seconds);
    }
    state.counters["fps"] = double(state.iterations()) / chartSeconds;
    state.counters["ratio_to_bare"] = chartSeconds / bareSeconds;
}

struct Setup {
    KLineChartParamInfo info;
    KLineChartFrame frame{kPanes};
    TZKLineChartState state;
    QImage image{kSize, QImage::Format_ARGB32_Premultiplied};
    Bare bare;

    Setup()
    {
        info.list = series(1000);
        info.chartType = 6;
        frame.setColors(kColors);
        frame.setParamInfo(info);
        state.takeFirstWidth(std::nullopt, kSize.width());
        state.rebuild(info.list.size());
        state.candleEnter(700, kSize.width());
        bare = bareRects(info.list, frame, state);
    }
};

}  // namespace k_line_chart_bench
}  // namespace

static void BM_KLineFrame(benchmark::State& state)
{
    k_line_chart_bench::Setup s;
    k_line_chart_bench::pair(state, s.image, s.bare, [&](QPainter& painter) {
        s.frame.invalidate();
        s.frame.paint(painter, k_line_chart_bench::kSize, 1, s.state);
    });
}
BENCHMARK(BM_KLineFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_KLineLiveBar(benchmark::State& state)
{
    k_line_chart_bench::Setup s;
    KLineLiveIndicators indicators;
    indicators.reset(s.info.list);
    int tick = 0;
    k_line_chart_bench::pair(state, s.image, s.bare, [&](QPainter& painter) {
        s.info.list.last().close += (++tick % 2 == 0 ? 0.001 : -0.001);
        indicators.update(s.info.list);
        s.frame.setParamInfo(s.info);
        s.frame.paint(painter, k_line_chart_bench::kSize, 1, s.state);
    });
}
BENCHMARK(BM_KLineLiveBar)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_KLinePointer(benchmark::State& state)
{
    k_line_chart_bench::Setup s;
    int tick = 0;
    k_line_chart_bench::pair(state, s.image, s.bare, [&](QPainter& painter) {
        s.state.candleMove(200 + (++tick % 700));
        s.frame.paint(painter, k_line_chart_bench::kSize, 1, s.state);
    });
}
BENCHMARK(BM_KLinePointer)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_KLineLastBarIndicators(benchmark::State& state)
{
    QList<KLineInfo> live = k_line_chart_bench::series(1000);
    QList<KLineInfo> whole = live;
    KLineLiveIndicators indicators;
    indicators.reset(live);
    double liveSeconds = 0;
    double wholeSeconds = 0;
    int tick = 0;
    for (auto _ : state) {
        const double step = ++tick % 2 == 0 ? 0.001 : -0.001;
        live.last().close += step;
        whole.last().close += step;
        const auto liveStart = k_line_chart_bench::Clock::now();
        indicators.update(live);
        const auto wholeStart = k_line_chart_bench::Clock::now();
        TZDataUtil::calculate(whole);
        const auto wholeEnd = k_line_chart_bench::Clock::now();
        benchmark::DoNotOptimize(live.last().j);
        benchmark::DoNotOptimize(whole.last().j);
        const double seconds = std::chrono::duration<double>(wholeStart - liveStart).count();
        liveSeconds += seconds;
        wholeSeconds += std::chrono::duration<double>(wholeEnd - wholeStart).count();
        state.SetIterationTime(seconds);
    }
    if (live.last().j != whole.last().j)
        state.SkipWithError("the live update differs from the whole run");
    state.counters["whole_run_ratio"] = liveSeconds / wholeSeconds;
}
BENCHMARK(BM_KLineLastBarIndicators)->UseManualTime()->Unit(benchmark::kMicrosecond);
