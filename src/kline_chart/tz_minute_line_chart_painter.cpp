/*
 * Paints the price pane from top to bottom of its dependencies: the top line is laid out first,
 * since the band it takes decides where the plot begins and how high it is. The grid, both lines,
 * the axes and the cross line then share coordinates moved down by that band. Two results stay
 * behind for the caller, the point under the cross line and the plot's top, and both describe the
 * last paint.
 */
#include "kline_chart/tz_minute_line_chart_painter.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/minute_pane_painting.h"
#include "kline_chart/tz_chart_config.h"

using namespace MinutePanePainting;

namespace {
namespace tz_minute_line_chart_painter {

// Where the top line's first texts stand, from the pane's top: as much room stays under its last
// line, above the plot.
constexpr double kTopLineTop = 3;

}  // namespace tz_minute_line_chart_painter
}  // namespace

TZMinuteLinePainter::TZMinuteLinePainter(MinutePaneInput input, std::optional<MinutePriceRange> range, bool showChange)
    : m_input(std::move(input))
    , m_range(range)
    , m_showChange(showChange)
{
}

void TZMinuteLinePainter::paint(QPainter& painter, QSizeF size)
{
    // Cleared before any early return, so that no point of an earlier paint stays selected.
    m_selectedInfo.reset();
    const MinuteChartParamInfo* info = m_input.paramInfo;
    const double width = size.width();
    const MinuteBands& bands = m_input.bands;
    const double w = MinuteChartGeometry::plotWidth(width, bands);
    // The code below dereferences the bundle, the range and the shown point without further
    // checks, so an empty list or a missing range must end here.
    if (!info || info->list.isEmpty() || info->total <= 0 || !m_range || w <= 0 || size.height() <= 0)
        return;
    const MinutePriceRange& range = *m_range;
    const SessionMap map = info->map.value_or(SessionMap());
    const double sw = MinuteChartGeometry::slotWidth(width, info->total, bands);
    const double left = bands.left;
    const Colours colours = themeColours();

    // The top line has a band of its own above the plot, so that no line is drawn through it.
    const std::optional<MinuteInfo> shown =
        MinuteChartTexts::shownPoint(info->list, pointUnderPointer(m_input, width), m_input.isHover);
    // This pair of save and restore keeps the small font of the top line away from the plot.
    painter.save();
    painter.setFont(font(painter, 12));
    const QList<MinuteLegendItem> items = MinuteChartTexts::priceItems(*shown, info->decimals, m_showChange);
    const QString date = MinuteChartTexts::dateText(shown->time, m_input.zone);
    const Legend legend = layOutLegend(
        painter, date, items, MinuteChartTexts::longestPriceItems(range, info->preClose.value_or(0), info->decimals, m_showChange),
        bands, width, tz_minute_line_chart_painter::kTopLineTop, false);
    drawLegend(painter, legend, date, tz_minute_line_chart_painter::kTopLineTop + 3, tz_minute_line_chart_painter::kTopLineTop,
               items, colours.text);
    painter.restore();

    m_plotTop = legend.band;
    // The plot gets what the top line leaves: a pane of 200 with a band of 26 has a plot of 174.
    const double h = size.height() - m_plotTop;
    if (h <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on y = 0 is the plot's top edge and y = h its bottom.
    painter.translate(0, m_plotTop);
    drawBorder(painter, left, w, h, colours.border);
    QPen grid(colours.border, 1);
    grid.setCapStyle(Qt::SquareCap);
    painter.setPen(grid);
    const QList<double> offsets = MinuteChartGeometry::dashOffsets(w);
    // Horizontal grid lines at the half and the quarters: a plot 160 high has them at 80, 40 and
    // 120.
    for (const double y : {h / 2, h / 4, 3 * h / 4}) {
        // Each dash runs from 5 to 10 px past its offset, and the square cap adds half a pen width
        // at both ends.
        for (const double k : offsets)
            painter.drawLine(QLineF(left + k + 5, y, left + k + 10, y));
    }
    drawVerticalDashes(painter, left, w, h, colours.border);

    // The price line first, then the average line, over the points that have a slot.
    QPainterPath pricePath;
    QPainterPath averagePath;
    for (const MinuteInfo& point : info->list) {
        // A point without a slot is skipped, and the next one that has a slot is joined straight
        // to the last one drawn.
        const std::optional<int> slot = MinuteChartGeometry::slotOf(point, map, m_input.zone);
        if (!slot)
            continue;
        const double x = MinuteChartGeometry::slotCentre(*slot, sw, bands);
        const QPointF price(x, MinuteChartGeometry::valueToY(point.price, h, range));
        const QPointF average(x, MinuteChartGeometry::valueToY(point.averagePrice, h, range));
        // Both paths grow in step, so testing one is enough. The first point needs moveTo(), or
        // the line would start at the origin.
        if (pricePath.elementCount() == 0) {
            pricePath.moveTo(price);
            averagePath.moveTo(average);
        } else {
            pricePath.lineTo(price);
            averagePath.lineTo(average);
        }
    }
    // drawPath() fills with the current brush even when the path is open, so the brush has to be
    // off.
    painter.setBrush(Qt::NoBrush);
    QPen linePen(colours.line, 1);
    linePen.setCapStyle(Qt::SquareCap);
    painter.setPen(linePen);
    painter.drawPath(pricePath);
    painter.drawPath(averagePath);

    painter.setFont(font(painter, 14));
    painter.setPen(colours.text);
    const QStringList prices = MinuteChartTexts::priceAxis(range, info->decimals);
    // One top per price text, matched by index, so priceAxis() must not return more than these
    // three. For h = 200 they are 5, 92 and 180.
    const QList<double> axisTops{5, h / 2 - 8, h - 20};
    // The widths are needed to right-align the prices: each ends kAxisTextGap short of the plot's
    // left edge.
    const QFontMetricsF metrics(painter.font());
    for (qsizetype i = 0; i < prices.size(); ++i)
        drawText(painter,
                 QPointF(left - metrics.horizontalAdvance(prices.at(i)) - MinuteChartGeometry::kAxisTextGap, axisTops.at(i)),
                 prices.at(i));
    const QStringList percents = MinuteChartTexts::percentAxis(range.maxPercent);
    const double percentX = width - bands.right + MinuteChartGeometry::kAxisTextGap;
    drawText(painter, QPointF(percentX, 5), percents.at(0));
    drawText(painter, QPointF(percentX, h / 2 - 8), percents.at(1));
    drawText(painter, QPointF(percentX, h - std::ceil(textHeight(painter))), percents.at(2));

    if (m_input.isHover) {
        if (const std::optional<CrossLine> line = drawCrossLine(painter, m_input, width, h, colours.crossLine)) {
            m_selectedInfo = line->point;
            // A cross line can carry a point but no x; the point is then selected without a dot.
            if (line->x) {
                // A price outside the range would put the dot off the plot, so it is held at the
                // nearest edge.
                const double y = std::clamp(MinuteChartGeometry::valueToY(line->point.price, h, range), 0.0, h);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor::fromRgba(TZChartConfig::dotColor));
                painter.drawEllipse(QPointF(*line->x, y), 3, 3);
            }
        }
    }
    painter.restore();
}
