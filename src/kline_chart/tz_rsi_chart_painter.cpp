/*
 * Paints the RSI pane: a text band on top, the plot, and a second band below for the session
 * times. The plot is drawn in coordinates moved down by one band, and the painter is moved back
 * for the top line. The cross line comes before that text because it sets m_selectedInfo, from
 * which the shown point is chosen.
 */
#include "kline_chart/tz_rsi_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/minute_pane_painting.h"
#include "kline_chart/tz_chart_config.h"

using namespace MinutePanePainting;

TZRSIPainter::TZRSIPainter(MinutePaneInput input)
    : m_input(std::move(input))
{
}

void TZRSIPainter::paint(QPainter& painter, QSizeF size)
{
    // Cleared first, so that an early return or a paint without hover leaves no old selection.
    m_selectedInfo.reset();
    const MinuteChartParamInfo* info = m_input.paramInfo;
    const double width = size.width();
    const MinuteBands& bands = m_input.bands;
    const double w = MinuteChartGeometry::plotWidth(width, bands);
    const double band = MinuteChartGeometry::kTextBand;
    // One band above and one below: a pane of 150 with bands of 20 leaves a plot of 110.
    const double h = size.height() - 2 * band;
    if (!info || info->list.isEmpty() || info->total <= 0 || w <= 0 || h <= 0)
        return;
    const SessionMap map = info->map.value_or(SessionMap());
    const double sw = MinuteChartGeometry::slotWidth(width, info->total, bands);
    const Colours colours = themeColours();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, band);

    // The session times come from the trading-time text, however few points there are.
    painter.setFont(font(painter, 14));
    painter.setPen(colours.text);
    const auto [first, last] = MinuteChartGeometry::sessionLabels(info->tradingTime);
    // Centres the times in the lower band: with h = 110, a band of 20 and text 16 high, they start
    // at 112.
    const double labelTop = h + (band - textHeight(painter)) / 2;
    drawText(painter, QPointF(bands.left + 5, labelTop), first);
    // The last time is right-aligned, so that it ends at the plot's right edge.
    drawText(painter, QPointF(w + bands.left - QFontMetricsF(painter.font()).horizontalAdvance(last), labelTop), last);

    drawBorder(painter, bands.left, w, h, colours.border);
    drawVerticalDashes(painter, bands.left, w, h, colours.border);

    QPainterPath path;
    // Starts at index 7, the eighth point; a list of seven or fewer gives an empty path, while the
    // frame and texts are still drawn.
    for (qsizetype i = kFirstDrawn; i < info->list.size(); ++i) {
        const MinuteInfo& point = info->list.at(i);
        const std::optional<int> slot = MinuteChartGeometry::slotOf(point, map, m_input.zone);
        if (!slot)
            continue;
        // 100 lies on the top edge and 0 on the bottom: an RSI of 70 in a plot 110 high is at y =
        // 33.
        const QPointF at(MinuteChartGeometry::slotCentre(*slot, sw, bands), h * (1 - point.rsi / 100));
        // The first point that has a slot opens the path, which need not be the point at
        // kFirstDrawn.
        if (path.elementCount() == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    QPen pen(QColor::fromRgba(TZChartConfig::rsiColor), 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    if (m_input.isHover) {
        if (const std::optional<CrossLine> line = drawCrossLine(painter, m_input, width, h, colours.crossLine))
            m_selectedInfo = line->point;
    }
    // Back to the pane's own coordinates, where y = 0 is the top of the upper band.
    painter.translate(0, -band);

    if (const std::optional<MinuteInfo> shown = MinuteChartTexts::shownPoint(info->list, m_selectedInfo, m_input.isHover)) {
        painter.setFont(font(painter, 12));
        painter.setPen(colours.text);
        // A narrow pane drops the date (the price pane shows it too), then the line, rather than
        // run the figure past the plot's right edge.
        const double room = w - 2;
        // The room is 2 px less than the plot because the text starts 2 px inside it. The width is
        // measured again after the shorter text is chosen, and if that does not fit either,
        // nothing is drawn.
        const QFontMetricsF metrics(painter.font());
        QString line = MinuteChartTexts::rsiLine(*shown, m_input.zone);
        if (metrics.horizontalAdvance(line) > room)
            line = MinuteChartTexts::rsiValue(*shown);
        if (metrics.horizontalAdvance(line) <= room)
            drawText(painter, QPointF(bands.left + 2, (band - textHeight(painter)) / 2), line);
    }
    painter.restore();
}
