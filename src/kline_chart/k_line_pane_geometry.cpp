/*
 * Places bars along x and finds the value scales of the K-line panes. The path runs from the right
 * band to the plot width, then to the window of shown bars for the zoom and scroll, and from that
 * window to the range that valueToY needs. The cross-line functions go the other way, from a
 * pointer position to a slot. A slot counts from the window's first bar, so its bar in the list is
 * window.first + slot. Nothing is kept between calls.
 */
#include "kline_chart/k_line_pane_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
namespace k_line_pane_geometry {

// trunc(value) as a count, with values beyond any list length (or not a number) held in range.
qsizetype truncated(double value)
{
    // std::clamp lets a NaN through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double limit = 1e15;
    return static_cast<qsizetype>(std::trunc(std::clamp(value, -limit, limit)));
}

// The index range's running extremes start here, so a window without values stays unusable.
constexpr double kIndexMinStart = 9999999999.0;

template<typename Visit>
void forShown(const QList<KLineInfo>& bars, const KLineWindow& window, Visit visit)
{
    // Cut to the list's size, so a window computed for a longer list cannot index past the end.
    const qsizetype end = std::min(bars.size(), window.first + window.count);
    for (qsizetype i = std::max<qsizetype>(0, window.first); i < end; ++i)
        visit(bars.at(i));
}

}  // namespace k_line_pane_geometry
}  // namespace

bool KLineValueRange::usable() const
{
    // max must be strictly greater, because valueToY divides by max - min.
    return std::isfinite(min) && std::isfinite(max) && max > min;
}

double KLinePaneGeometry::plotWidth(double paneWidth, double rightBand)
{
    // Turns negative in a pane narrower than its margins; window then has room for no bars.
    return paneWidth - kLeft - rightBand;
}

double KLinePaneGeometry::rightBand(double widestText)
{
    // An infinite width would otherwise pass through the max below and leave no plot.
    if (!std::isfinite(widestText))
        return kRightBand;
    return std::max(kRightBand, std::ceil(widestText) + 2 * kAxisTextGap);
}

double KLinePaneGeometry::slotWidth(double scale)
{
    return 10 * scale;
}

qsizetype KLinePaneGeometry::barOffset(double scrollX, double scale)
{
    const double slot = slotWidth(scale);
    if (!(slot > 0))
        return 0;
    // Scrolling moves by whole bars: scrollX 37 at scale 1 gives 3. The result may be negative or
    // beyond the list; window clamps it.
    return k_line_pane_geometry::truncated(scrollX / slot);
}

KLineWindow KLinePaneGeometry::window(qsizetype n, double plotWidth, double scale, double scrollX)
{
    KLineWindow result;
    result.slotWidth = slotWidth(scale);
    if (n <= 0 || !(result.slotWidth > 0) || !std::isfinite(result.slotWidth))
        return result;
    const qsizetype room = std::max<qsizetype>(0, k_line_pane_geometry::truncated(plotWidth / result.slotWidth));
    result.count = std::min(n, room);
    const qsizetype offset = std::clamp<qsizetype>(barOffset(scrollX, scale), 0, n - result.count);
    // With 100 bars, plot width 305, scale 1 and scrollX 37, count is 30, offset 3 and first 67,
    // so bars 67 to 96 show. When all bars fit, the offset is clamped to 0 and so is first.
    result.first = n - result.count - offset;
    return result;
}

double KLinePaneGeometry::slotCentre(qsizetype slot, double slotWidth)
{
    return static_cast<double>(slot) * slotWidth + slotWidth / 2 + kLeft;
}

std::optional<qsizetype> KLinePaneGeometry::candleCrossSlot(double hoverX, const KLineWindow& window)
{
    if (window.count <= 0)
        return std::nullopt;
    // A pointer 35 right of the plot's left edge with slots 10 wide gives trunc(3.5) - 1 = 2. The
    // clamp holds pointers outside the plot on the first or last shown bar.
    const qsizetype slot = k_line_pane_geometry::truncated((hoverX - kLeft) / window.slotWidth) - 1;
    return std::clamp<qsizetype>(slot, 0, window.count - 1);
}

std::optional<qsizetype> KLinePaneGeometry::lowerCrossSlot(double hoverX, double plotWidth, const KLineWindow& window,
                                                           qsizetype n)
{
    if (window.count <= 0 || n <= 0)
        return std::nullopt;
    double x = hoverX;
    if (x > plotWidth + kLeft)
        x = plotWidth + kLeft;
    // Negated so that a NaN position becomes 0 as well.
    if (!(x > 0))
        x = 0;
    const qsizetype slot = k_line_pane_geometry::truncated((x - kLeft) / window.slotWidth) - 1;
    // The plot clamp keeps the slot inside the shown bars; the two limits are the pane's own.
    return std::min({std::max<qsizetype>(slot, 0), kLowerSlotLimit, n - 1, window.count - 1});
}

double KLinePaneGeometry::valueToY(double value, const KLineValueRange& range, double plotHeight)
{
    // Rows count down from the plot's top: in a range of 10 to 20 and a plot 100 high, 20 gives 0,
    // 12.5 gives 75 and 10 gives 100. A value outside the range lands outside the plot.
    return plotHeight * (1 - (value - range.min) / (range.max - range.min));
}

std::optional<KLineValueRange> KLinePaneGeometry::candleRange(const QList<KLineInfo>& bars, const KLineWindow& window,
                                                              double paddingRatio)
{
    double max = 0;
    double min = std::numeric_limits<double>::infinity();
    k_line_pane_geometry::forShown(bars, window, [&](const KLineInfo& bar) {
        for (double value : {bar.high, bar.ma5, bar.ma10, bar.ma20, bar.ma30})
            max = std::max(max, value);
        for (double value : {bar.low, bar.ma5, bar.ma10, bar.ma20, bar.ma30}) {
            // An average not yet defined is 0, and so may be a live bar's low; counting them would
            // stretch the scale down to 0. With no positive value at all, min stays infinite and
            // there is no range.
            if (value > 0)
                min = std::min(min, value);
        }
    });
    if (!std::isfinite(min) || !std::isfinite(max))
        return std::nullopt;
    // Equal prices would leave a range of no height. A flat 10 becomes 9.9 to 10.1, and a
    // paddingRatio of 0.08 then widens it by 0.016 on each side.
    if (max == min) {
        min *= 0.99;
        max *= 1.01;
    }
    const double pad = (max - min) * paddingRatio;
    const KLineValueRange range{min - pad, max + pad};
    if (!range.usable())
        return std::nullopt;
    return range;
}

double KLinePaneGeometry::volumeMax(const QList<KLineInfo>& bars, const KLineWindow& window)
{
    double max = 0;
    k_line_pane_geometry::forShown(bars, window, [&](const KLineInfo& bar) { max = std::max(max, static_cast<double>(bar.volume)); });
    // The result stays above zero even without any volume, so it can serve as a divisor.
    return max == 0 ? 100 : max;
}

std::optional<KLineValueRange> KLinePaneGeometry::indexRange(const QList<KLineInfo>& bars, const KLineWindow& window,
                                                             TZKLineVolType type)
{
    // Matters for RSI, whose fixed range would otherwise come back without any bar shown.
    if (window.count <= 0)
        return std::nullopt;
    // max starts at 0, so the top never falls below zero: values from -0.4 to -0.1 give the range
    // -0.4 to 0.
    KLineValueRange range{k_line_pane_geometry::kIndexMinStart, 0};
    const auto take = [&range](std::initializer_list<double> highs, std::initializer_list<double> lows) {
        for (double value : highs)
            range.max = std::max(range.max, value);
        for (double value : lows)
            range.min = std::min(range.min, value);
    };
    switch (type) {
    case TZKLineVolType::MACD:
        k_line_pane_geometry::forShown(bars, window, [&](const KLineInfo& b) { take({b.macd, b.dif, b.dea}, {b.macd, b.dif, b.dea}); });
        break;
    case TZKLineVolType::KDJ:
        k_line_pane_geometry::forShown(bars, window, [&](const KLineInfo& b) { take({b.k, b.d, b.j}, {b.k, b.d, b.j}); });
        break;
    case TZKLineVolType::BOLL:
        k_line_pane_geometry::forShown(bars, window, [&](const KLineInfo& b) { take({b.high, b.bollUpper}, {b.low, b.bollLower}); });
        break;
    case TZKLineVolType::RSI:
        range = {0, 100};
        break;
    }
    // Values that are all 0, as the MACD fields of a list's first bar are, give min = max = 0 and
    // so no range.
    if (!range.usable())
        return std::nullopt;
    return range;
}
