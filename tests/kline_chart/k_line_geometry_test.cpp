// Where the K-line panes put their bars, cross lines and values, without painting.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "kline_chart/chart_pane_heights.h"
#include "kline_chart/chart_row.h"
#include "kline_chart/k_line_chart_frame.h"
#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/k_line_pane_geometry.h"

namespace {
namespace k_line_geometry_test {

KLineInfo flatBar(double price)
{
    KLineInfo bar;
    bar.open = bar.close = bar.high = bar.low = price;
    bar.ma5 = bar.ma10 = bar.ma20 = bar.ma30 = price;
    return bar;
}

QList<KLineInfo> repeated(const KLineInfo& bar, qsizetype n)
{
    return QList<KLineInfo>(n, bar);
}

}  // namespace k_line_geometry_test
}  // namespace

TEST(KLineGeometry, VisibleWindowByZoomAndScroll)
{
    struct Case {
        qsizetype n;
        double paneWidth;
        double scale;
        double scrollX;
        qsizetype first;
        qsizetype count;
    };
    const Case cases[] = {
        {200, 1000, 1, 0, 107, 93},     // plot 930 wide: 93 slots, the newest bar in the last one
        {200, 1000, 1, 100, 97, 93},    // 100 px of scroll are 10 bars
        {200, 1000, 1, 109, 97, 93},    // only whole slots count
        {200, 1000, 2, 100, 149, 46},   // at zoom 2 the same 100 px are 5 bars
        {200, 1000, 1, 1e6, 0, 93},     // scrolled past the oldest bar: held at it
        {200, 1000, 1, -50, 107, 93},   // a negative scroll counts as none
        {10, 1000, 1, 500, 0, 10},      // fewer bars than slots fill the left of the plot
        {200, 1000, 0.5, 0, 14, 186},
        {200, 75, 1, 0, 200, 0},        // a plot narrower than one slot shows no bar
        {0, 1000, 1, 0, 0, 0},
        {200, 1000, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const KLineWindow window = KLinePaneGeometry::window(c.n, KLinePaneGeometry::plotWidth(c.paneWidth), c.scale,
                                                             c.scrollX);
        EXPECT_EQ(window.count, c.count) << c.n << " bars, width " << c.paneWidth << ", scale " << c.scale;
        if (c.count > 0) {
            EXPECT_EQ(window.first, c.first) << c.n << " bars, scroll " << c.scrollX << ", scale " << c.scale;
        }
    }
    // Zooming from 1 to 2 with 100 px of scroll halves the bar offset.
    EXPECT_EQ(KLinePaneGeometry::barOffset(100, 1), 10);
    EXPECT_EQ(KLinePaneGeometry::barOffset(100, 2), 5);
}

TEST(KLineGeometry, SlotCentres)
{
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::slotCentre(0, 10), 15);
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::slotCentre(1, 10), 25);
    // One bar at any zoom: centred 10 + 5 x scale.
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::slotCentre(0, KLinePaneGeometry::slotWidth(1.5)), 17.5);
    // At zoom 2 slot i is centred at 20 i + 20.
    for (qsizetype i : {0, 3, 40})
        EXPECT_DOUBLE_EQ(KLinePaneGeometry::slotCentre(i, KLinePaneGeometry::slotWidth(2)), 20.0 * i + 20);
}

TEST(KLineGeometry, CandleBodiesKeepAGapAndGrowWithTheZoom)
{
    // At every zoom step and display scale the bodies of a pane are all as wide, on whole device
    // pixels, at least one device pixel apart, and never narrower than at the step before; each
    // stands on its slot's centre with its wick in its middle.
    for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
        double previous = 0;
        for (int step = 5; step <= 22; ++step) {
            const double scale = step / 10.0;
            const double sw = KLinePaneGeometry::slotWidth(scale);
            double width = -1;
            double lastRight = -1e9;
            for (qsizetype slot = 0; slot < 300; ++slot) {
                const double centre = KLinePaneGeometry::slotCentre(slot, sw);
                const KLinePaintKit::CandleColumns c = KLinePaintKit::candleColumns(centre, scale, sw, ratio);
                const double left = c.bodyLeft * ratio;
                const double right = c.bodyRight * ratio;
                ASSERT_NEAR(left, std::round(left), 1e-9) << scale << " @" << ratio;
                ASSERT_NEAR(right, std::round(right), 1e-9) << scale << " @" << ratio;
                if (width < 0)
                    width = right - left;
                ASSERT_NEAR(right - left, width, 1e-9) << scale << " @" << ratio << " slot " << slot;
                ASSERT_GE(left - lastRight, 1 - 1e-9) << scale << " @" << ratio << " slot " << slot;
                ASSERT_LE(std::abs((c.bodyLeft + c.bodyRight) / 2 - centre), 0.5 / ratio + 1e-9);
                ASSERT_GE(c.wickLeft, c.bodyLeft);
                ASSERT_LE(c.wickRight, c.bodyRight);
                ASSERT_LE(std::abs((c.wickLeft + c.wickRight) - (c.bodyLeft + c.bodyRight)) / 2, 0.5 / ratio + 1e-9);
                lastRight = right;
            }
            EXPECT_GE(width, previous) << scale << " @" << ratio;
            previous = width;
        }
    }
    // The widths at display scale 1: 8.5 x scale rounded, a pixel short of the slot at most.
    for (const auto& [scale, width] : {std::pair{0.5, 4.0}, {0.6, 5.0}, {0.7, 6.0}, {1.0, 9.0}, {2.2, 19.0}}) {
        const KLinePaintKit::CandleColumns c = KLinePaintKit::candleColumns(100, scale, 10 * scale, 1);
        EXPECT_EQ(c.bodyRight - c.bodyLeft, width) << scale;
    }
}

TEST(KLineGeometry, CrossLineSlotIsOneLeftOfThePointer)
{
    const KLineWindow shown = KLinePaneGeometry::window(200, KLinePaneGeometry::plotWidth(1000), 1, 0);
    struct Case {
        double hoverX;
        qsizetype slot;
    };
    // Candle pane: j = trunc((x - 10) / 10) - 1 within the shown bars.
    for (const Case& c : {Case{37, 1}, Case{29.9, 0}, Case{30, 1}, Case{5, 0}, Case{-40, 0}, Case{939, 91},
                          Case{5000, 92}}) {
        EXPECT_EQ(KLinePaneGeometry::candleCrossSlot(c.hoverX, shown), c.slot) << "x " << c.hoverX;
    }
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::slotCentre(*KLinePaneGeometry::candleCrossSlot(37, shown), shown.slotWidth), 25);
    // Fewer bars than slots: a pointer past the last bar selects the last bar.
    const KLineWindow few = KLinePaneGeometry::window(12, KLinePaneGeometry::plotWidth(1000), 1, 0);
    EXPECT_EQ(KLinePaneGeometry::candleCrossSlot(600, few), 11);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(600, 930, few, 12), 11);
    // No shown bar, no cross line.
    EXPECT_FALSE(KLinePaneGeometry::candleCrossSlot(37, KLinePaneGeometry::window(200, 5, 1, 0)));

    // Lower panes: the pointer is held to the plot first; past its right edge the last full slot.
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(37, 930, shown, 200), 1);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(2000, 930, shown, 200), 92);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(-3, 930, shown, 200), 0);
    // A plot 3,910 px wide at zoom 0.5 shows 782 bars; the cross line stops at slot 780.
    const KLineWindow wide = KLinePaneGeometry::window(900, 3910, 0.5, 0);
    ASSERT_EQ(wide.count, 782);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(3905, 3910, wide, 900), 778);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(3919, 3910, wide, 900), 780);
    EXPECT_EQ(KLinePaneGeometry::lowerCrossSlot(9999, 3910, wide, 900), 780);
}

TEST(KLineGeometry, ValueToY)
{
    const KLineValueRange range{0, 100};
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::valueToY(100, range, 200), 0);
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::valueToY(0, range, 200), 200);
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::valueToY(25, range, 200), 150);
    // Nothing is clipped: values outside the range fall outside the plot.
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::valueToY(-50, range, 200), 300);
}

TEST(KLineGeometry, CandleRange)
{
    const auto range = [](const QList<KLineInfo>& bars, double padding) {
        return KLinePaneGeometry::candleRange(bars, KLinePaneGeometry::window(bars.size(), 930, 1, 0), padding);
    };
    // Every high, low and average at 10: widened to 9.9 to 10.1 before the padding.
    const QList<KLineInfo> flat = k_line_geometry_test::repeated(k_line_geometry_test::flatBar(10), 40);
    ASSERT_TRUE(range(flat, 0));
    EXPECT_DOUBLE_EQ(range(flat, 0)->min, 9.9);
    EXPECT_DOUBLE_EQ(range(flat, 0)->max, 10.1);
    EXPECT_DOUBLE_EQ(range(flat, 0.08)->min, 9.9 - 0.2 * 0.08);
    EXPECT_DOUBLE_EQ(range(flat, 0.08)->max, 10.1 + 0.2 * 0.08);

    // Lows and averages of 0 (the first bars of a list) do not pull the minimum down; ma20 widens
    // the range although no line is drawn for it.
    QList<KLineInfo> bars;
    for (int i = 0; i < 3; ++i) {
        KLineInfo bar;
        bar.open = 10;
        bar.close = 11;
        bar.high = 12;
        bar.low = i == 0 ? 0 : 9;
        bar.ma20 = i == 2 ? 13 : 0;
        bars.append(bar);
    }
    ASSERT_TRUE(range(bars, 0));
    EXPECT_DOUBLE_EQ(range(bars, 0)->min, 9);
    EXPECT_DOUBLE_EQ(range(bars, 0)->max, 13);
    EXPECT_DOUBLE_EQ(range(bars, 0.5)->min, 7);
    EXPECT_DOUBLE_EQ(range(bars, 0.5)->max, 15);

    // Only the shown bars count.
    QList<KLineInfo> scrolled = k_line_geometry_test::repeated(k_line_geometry_test::flatBar(10), 200);
    scrolled[0] = k_line_geometry_test::flatBar(50);
    EXPECT_DOUBLE_EQ(range(scrolled, 0)->max, 10.1);

    // No price above 0, or prices that are no numbers: no range, and the pane draws nothing.
    EXPECT_FALSE(range(k_line_geometry_test::repeated(KLineInfo{}, 30), 0.08));
    EXPECT_FALSE(range({}, 0.08));
    QList<KLineInfo> endless = k_line_geometry_test::repeated(k_line_geometry_test::flatBar(10), 5);
    endless[2].high = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(range(endless, 0.08));
    QList<KLineInfo> negative = k_line_geometry_test::repeated(k_line_geometry_test::flatBar(0), 5);
    negative[1].low = 5;  // a low above every high
    EXPECT_FALSE(range(negative, 0.08));
}

TEST(KLineGeometry, VolumeScale)
{
    QList<KLineInfo> bars(5);
    const KLineWindow all = KLinePaneGeometry::window(bars.size(), 930, 1, 0);
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::volumeMax(bars, all), 100);
    bars[3].volume = 4200;
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::volumeMax(bars, all), 4200);
}

TEST(KLineGeometry, IndexRanges)
{
    QList<KLineInfo> bars(30);
    const KLineWindow all = KLinePaneGeometry::window(bars.size(), 930, 1, 0);
    // Flat ranges (all values 0, or all equal) have no scale: nothing is drawn.
    for (TZKLineVolType type : {TZKLineVolType::MACD, TZKLineVolType::KDJ, TZKLineVolType::BOLL})
        EXPECT_FALSE(KLinePaneGeometry::indexRange(bars, all, type)) << tzKLineVolTypeText(type).toStdString();
    for (KLineInfo& bar : bars)
        bar.k = bar.d = bar.j = 50;
    EXPECT_FALSE(KLinePaneGeometry::indexRange(bars, all, TZKLineVolType::KDJ));
    // RSI has its fixed range.
    const auto rsi = KLinePaneGeometry::indexRange(bars, all, TZKLineVolType::RSI);
    ASSERT_TRUE(rsi);
    EXPECT_EQ(rsi->min, 0);
    EXPECT_EQ(rsi->max, 100);

    // Every MACD value above 0: the range's bottom is above 0 (the zero line lies below the plot).
    for (qsizetype i = 0; i < bars.size(); ++i) {
        bars[i].macd = 1 + i;
        bars[i].dif = 2 + i;
        bars[i].dea = 0.5 + i;
    }
    const auto macd = KLinePaneGeometry::indexRange(bars, all, TZKLineVolType::MACD);
    ASSERT_TRUE(macd);
    EXPECT_DOUBLE_EQ(macd->min, 0.5);
    EXPECT_DOUBLE_EQ(macd->max, 31);
    // The max starts from 0: values all below 0 keep 0 as the top.
    for (KLineInfo& bar : bars)
        bar.macd = bar.dif = bar.dea = -2;
    bars[4].dea = -3;
    EXPECT_DOUBLE_EQ(KLinePaneGeometry::indexRange(bars, all, TZKLineVolType::MACD)->max, 0);

    // BOLL over the first bars, whose bands are 0: the minimum becomes 0.
    for (KLineInfo& bar : bars) {
        bar.high = 11;
        bar.low = 9;
    }
    bars[25].bollUpper = 12;
    bars[25].bollLower = 8;
    const auto boll = KLinePaneGeometry::indexRange(bars, all, TZKLineVolType::BOLL);
    ASSERT_TRUE(boll);
    EXPECT_EQ(boll->min, 0);
    EXPECT_EQ(boll->max, 12);
    // No shown bar: no range.
    EXPECT_FALSE(KLinePaneGeometry::indexRange(bars, KLinePaneGeometry::window(30, 5, 1, 0), TZKLineVolType::RSI));
}

TEST(KLineGeometry, TopLineItemsEndBeforeTheRowEnd)
{
    // The chart panes' top lines: items stand side by side from x = 10 while their ink ends at or
    // before 100; the first that would pass it and every later one are left out, even one that
    // would fit. An item's advance (its trailing gap) may run past the end.
    struct Case {
        QList<ChartRow::Span> spans;
        QList<double> lefts;
    };
    const Case cases[] = {
        {{{30, 40}, {30, 40}, {10, 10}}, {10, 50, 90}},  // the third ends on the end: it stays
        {{{30, 40}, {30, 40}, {11, 11}}, {10, 50}},      // the third would end at 101
        {{{30, 40}, {60, 60}, {10, 10}}, {10}},          // the second would pass; the third goes too
        {{{91, 91}, {1, 1}}, {}},                        // the first already passes
        {{{90, 200}, {1, 1}}, {10}},                     // a gap past the end; the next starts past it
        {{}, {}},
    };
    // Compared as vectors: QList's own comparison hands memcmp a null pointer for an empty list.
    const auto asVector = [](const QList<double>& list) { return std::vector<double>(list.begin(), list.end()); };
    for (const Case& c : cases)
        EXPECT_EQ(asVector(ChartRow::leftsWithin(10, 100, c.spans)), asVector(c.lefts));
}

TEST(KLineGeometry, WrappedTopLineItemsGoOnANextLineAndNoneIsLeftOut)
{
    // From x = 10 after what the first line holds, up to 100; a next line starts at 0. Only an
    // item wider than a whole line is left out.
    struct Case {
        QList<ChartRow::Span> spans;
        QList<ChartRow::Place> places;
    };
    const Case cases[] = {
        {{{30, 40}, {30, 40}, {10, 10}}, {{10, 0}, {50, 0}, {90, 0}}},  // the third ends on the end
        {{{30, 40}, {30, 40}, {11, 11}}, {{10, 0}, {50, 0}, {0, 1}}},   // the third would end at 101
        {{{30, 40}, {60, 60}, {10, 10}}, {{10, 0}, {0, 1}, {60, 1}}},   // the third follows the second
        {{{91, 91}, {1, 1}}, {{0, 1}, {91, 1}}},                       // the first passes already
        {{{150, 150}, {20, 20}}, {{0, -1}, {10, 0}}},                  // wider than a line: left out
        {{}, {}},
    };
    const auto asVector = [](const QList<ChartRow::Place>& list) { return std::vector<ChartRow::Place>(list.begin(), list.end()); };
    for (const Case& c : cases)
        EXPECT_EQ(asVector(ChartRow::placesWrapped(10, 0, 100, c.spans)), asVector(c.places));
}

TEST(ChartPanes, LowerPanesGiveWayInALowChartSoThatTheMainPaneKeepsItsLeast)
{
    struct Case {
        double height;
        double main;
        double volume;
        double index;
    };
    // The trade screen's panes, 80 and 100 high under the candles.
    const Case cases[] = {
        {404, 224, 80, 100},  // its own height: the candles take what the panes leave
        {280, 100, 80, 100},  // the candles at their least, the panes whole
        {200, 100, 100 * 80 / 180.0, 100 * 100 / 180.0},  // lower: both panes give way, in proportion
        {140, 70, 70 * 80 / 180.0, 70 * 100 / 180.0},  // the least chart: half and half
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const ChartPaneHeights heights = ChartPaneHeights::split(c.height, 80, 100);
        EXPECT_NEAR(heights.main, c.main, 1e-9);
        EXPECT_NEAR(heights.first, c.volume, 1e-9);
        EXPECT_NEAR(heights.second, c.index, 1e-9);
        // The K-line chart's panes stand one under the other and fill the chart.
        const KLineChartFrame frame(KLineChartPanes{80, 100, 0.13});
        const QSizeF size(600, c.height);
        EXPECT_NEAR(frame.candleRect(size).height(), c.main, 1e-9);
        EXPECT_DOUBLE_EQ(frame.volumeRect(size).top(), frame.candleRect(size).bottom());
        EXPECT_DOUBLE_EQ(frame.indexRect(size).top(), frame.volumeRect(size).bottom());
        EXPECT_NEAR(frame.indexRect(size).bottom(), c.height, 1e-9);
    }
    EXPECT_EQ(ChartPaneHeights::least(80, 100), 140);
}
