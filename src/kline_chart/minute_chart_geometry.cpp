/*
 * Turns the points of a minute bundle into the numbers its panes are drawn by: value scales, pane
 * rectangles, text bands and slot positions. Nothing is kept between calls, so panes that pass the
 * same width, slot total and bands get the same x for a slot. A point's time leads through the
 * session map to a slot, and the slot width turns that into x; selectIndex goes the other way,
 * from the pointer back to a point.
 */
#include "kline_chart/minute_chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kline_chart/chart_pane_heights.h"
#include "kline_chart/tz_chart_data_util.h"

MinuteChartRange MinuteChartGeometry::range(const MinuteChartParamInfo& info, double paddingRatio)
{
    MinuteChartRange result;
    if (info.list.isEmpty())
        return result;
    double maxValue = 0;
    double minValue = std::numeric_limits<double>::infinity();
    qint64 maxVol = 0;
    for (const MinuteInfo& point : info.list) {
        // An average of 0 (the server had none) counts like any other value.
        maxValue = std::max({maxValue, point.price, point.averagePrice});
        minValue = std::min({minValue, point.price, point.averagePrice});
        maxVol = std::max(maxVol, point.volume);
    }
    // A flat bundle at 100 becomes 99 to 101, so the range keeps a height even when every point
    // equals the previous close.
    if (maxValue == minValue) {
        minValue *= 0.99;
        maxValue *= 1.01;
    }
    // Set before the previous close is checked, so the volume scale is there even when the price
    // range stays empty.
    result.maxVol = maxVol == 0 ? 100 : maxVol;

    // The range is centred on the previous close; without one (an unreadable first record, or a
    // close of 0) there is nothing to centre on and nothing to divide by.
    if (!info.preClose || *info.preClose == 0 || !std::isfinite(*info.preClose))
        return result;
    const double p = *info.preClose;
    MinutePriceRange price;
    price.maxPercent = 100 * std::max(std::abs((maxValue - p) / p), std::abs((minValue - p) / p));
    // The side that strays further sets both ends. With a close of 100, points from 98 to 104 and
    // a ratio of 0.05, dev is 4 and pad 0.4, which gives 95.6 to 104.4.
    const double dev = std::max(std::abs(maxValue - p), std::abs(minValue - p));
    const double pad = 2 * dev * paddingRatio;
    price.maxValue = p + dev + pad;
    price.minValue = p - dev - pad;
    result.price = price;
    return result;
}

MinutePaneRects MinuteChartGeometry::paneRects(QSizeF size, double volHeight, double rsiHeight)
{
    const ChartPaneHeights heights = ChartPaneHeights::split(size.height(), volHeight, rsiHeight);
    MinutePaneRects rects;
    rects.price = QRectF(0, 0, size.width(), heights.main);
    rects.volume = QRectF(0, heights.main, size.width(), heights.first);
    rects.rsi = QRectF(0, heights.main + heights.first, size.width(), heights.second);
    return rects;
}

MinuteBands MinuteChartGeometry::bands(double widestLeft, double widestRight)
{
    const MinuteBands least;
    // The text needs its gap on both sides: one 64.2 px wide makes the left band 65 + 10 = 75, one
    // of 40 leaves it at 70. A width that is not finite falls back to the least band.
    const auto band = [](double least, double widest) {
        return std::isfinite(widest) ? std::max(least, std::ceil(widest) + 2 * kAxisTextGap) : least;
    };
    return {band(least.left, widestLeft), band(least.right, widestRight)};
}

double MinuteChartGeometry::plotWidth(double paneWidth, const MinuteBands& bands)
{
    return paneWidth - bands.left - bands.right;
}

double MinuteChartGeometry::slotWidth(double paneWidth, int total, const MinuteBands& bands)
{
    return total > 0 ? plotWidth(paneWidth, bands) / total : 0;
}

std::optional<int> MinuteChartGeometry::slotOf(const MinuteInfo& point, const SessionMap& map, const QTimeZone& zone)
{
    const auto it = map.constFind(TZDataUtil::getMinuteCountByMilliseconds(point.time, zone));
    if (it == map.cend())
        return std::nullopt;
    return it.value();
}

double MinuteChartGeometry::slotLeft(int slot, double slotWidth, const MinuteBands& bands)
{
    return slot * slotWidth + bands.left;
}

double MinuteChartGeometry::slotCentre(int slot, double slotWidth, const MinuteBands& bands)
{
    return slot * slotWidth + slotWidth / 2 + bands.left;
}

double MinuteChartGeometry::valueToY(double value, double plotHeight, const MinutePriceRange& range)
{
    // Divides by the height of the range, so maxValue must lie above minValue. A value outside the
    // range lands outside the plot, as nothing is clamped here.
    return plotHeight * (1 - (value - range.minValue) / (range.maxValue - range.minValue));
}

std::optional<qsizetype> MinuteChartGeometry::selectIndex(const MinuteChartParamInfo& info, double paneWidth,
                                                          double hoverX, const QTimeZone& zone,
                                                          const MinuteBands& bands)
{
    const QList<MinuteInfo>& points = info.list;
    if (points.isEmpty())
        return std::nullopt;
    const double w = plotWidth(paneWidth, bands);
    if (info.total <= 0 || w <= 0 || !info.map)
        return 0;
    const SessionMap& map = *info.map;
    // In a pane 460 px wide with the least bands and 330 slots, a slot is 1 px wide: a pointer at
    // 100 aims at slot 29, one at or past the plot's right edge at 329, the last.
    const double sw = w / info.total;
    double x = hoverX;
    if (x > w + bands.left)
        x = w + bands.left;
    // Written as a negation so that a NaN position ends at 0 too.
    if (!(x > 0))
        x = 0;
    // The slot left of the one under the pointer.
    const int target = int(std::trunc((x - bands.left) / sw)) - 1;

    for (qsizetype i = 0; i < points.size(); ++i) {
        if (slotOf(points.at(i), map, zone) == target) {
            // A match at index 0 is left to the scan below, which also ends on 0 unless later
            // points lie at or before the target slot.
            if (i > 0)
                return i;
            break;
        }
    }
    // No point in the target slot (a minute without trades): the last point before it. Slots,
    // not minutes of day, are compared, so a session after midnight counts as later.
    qsizetype passed = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::optional<int> slot = slotOf(points.at(i), map, zone);
        if (!slot)
            continue;
        // Stopping at the first later slot relies on the points being in time order.
        if (*slot > target)
            break;
        passed = i;
    }
    return passed;
}

QList<double> MinuteChartGeometry::dashOffsets(double length)
{
    QList<double> offsets;
    // A length of 35 gives 0, 10 and 20, one of 10 or less gives none. Each offset plus 10 stays
    // below the length, so a dash never runs past the line's end.
    for (int k = 0; k * 10 < length - 10; ++k)
        offsets.append(k * 10);
    return offsets;
}

std::pair<QString, QString> MinuteChartGeometry::sessionLabels(const QString& tradingTime)
{
    // The split yields at least one part even for an empty text, so there is a first and a last.
    // "09:30-12:00|13:00-16:00" gives "09:30" and "16:00".
    const QStringList sessions = tradingTime.split(u'|');
    const QString& first = sessions.constFirst();
    const QString& last = sessions.constLast();
    const qsizetype firstDash = first.indexOf(u'-');
    const qsizetype lastDash = last.lastIndexOf(u'-');
    return {firstDash < 0 ? QString() : first.first(firstDash).trimmed(),
            lastDash < 0 ? QString() : last.sliced(lastDash + 1).trimmed()};
}
