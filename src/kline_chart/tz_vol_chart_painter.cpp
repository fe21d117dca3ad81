#include "kline_chart/tz_vol_chart_painter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/minute_pane_painting.h"
#include "kline_chart/tz_chart_config.h"

using namespace MinutePanePainting;

TZVolPainter::TZVolPainter(MinutePaneInput input, qint64 maxVol)
    : m_input(std::move(input))
    , m_maxVol(maxVol > 0 ? maxVol : 100)
{
}

bool TZVolPainter::isRising(const MinuteChartParamInfo& info, qsizetype index)
{
    const double price = info.list.at(index).price;
    if (index > 0)
        return price > info.list.at(index - 1).price;
    // Without a previous close the first bar counts as not rising.
    return info.preClose && price > *info.preClose;
}

void TZVolPainter::paint(QPainter& painter, QSizeF size)
{
    m_selectedInfo.reset();
    const MinuteChartParamInfo* info = m_input.paramInfo;
    const double width = size.width();
    const MinuteBands& bands = m_input.bands;
    const double w = MinuteChartGeometry::plotWidth(width, bands);
    if (!info || info->list.isEmpty() || info->total <= 0 || w <= 0)
        return;
    const SessionMap map = info->map.value_or(SessionMap());
    const double sw = MinuteChartGeometry::slotWidth(width, info->total, bands);
    const Colours colours = themeColours();

    // The top line stands in the band above the plot, without its date where that saves a line,
    // and takes a second line where it still wraps.
    const std::optional<MinuteInfo> shown =
        MinuteChartTexts::shownPoint(info->list, pointUnderPointer(m_input, width), m_input.isHover);
    painter.save();
    painter.setFont(font(painter, 12));
    const double top = (MinuteChartGeometry::kTextBand - textHeight(painter)) / 2;
    const QString date = MinuteChartTexts::dateText(shown->time, m_input.zone);
    const QList<MinuteLegendItem> items = MinuteChartTexts::volumeItems(*shown);
    double maxAverage = 0;
    for (const MinuteInfo& point : info->list)
        maxAverage = std::max(maxAverage, point.averagePrice);
    const Legend legend = layOutLegend(painter, date, items, MinuteChartTexts::longestVolumeItems(m_maxVol, maxAverage),
                                       bands, width, top, true);
    drawLegend(painter, legend, date, 5, top, items, colours.text);
    painter.restore();

    m_plotTop = std::max(MinuteChartGeometry::kTextBand, legend.band);
    const double h = size.height() - m_plotTop;
    if (h <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, m_plotTop);
    drawBorder(painter, bands.left, w, h, colours.border);
    drawVerticalDashes(painter, bands.left, w, h, colours.border);

    painter.setFont(font(painter, 14));
    painter.setPen(colours.text);
    const QStringList axis = MinuteChartTexts::volumeAxis(m_maxVol);
    const double axisX = width - bands.right + MinuteChartGeometry::kAxisTextGap;
    const double lineHeight = std::ceil(textHeight(painter));
    // A pane too short for both figures keeps the top one: the two would be drawn over each other;
    // one too short even for that shows none rather than a figure cut.
    if (h >= 5 + lineHeight)
        drawText(painter, QPointF(axisX, 5), axis.at(0));
    if (h - lineHeight >= 5 + lineHeight)
        drawText(painter, QPointF(axisX, h - lineHeight), axis.at(1));

    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < info->list.size(); ++i) {
        const MinuteInfo& point = info->list.at(i);
        const std::optional<int> slot = MinuteChartGeometry::slotOf(point, map, m_input.zone);
        if (!slot)
            continue;
        painter.setBrush(QColor::fromRgba(isRising(*info, i) ? TZChartConfig::upColor : TZChartConfig::dnColor));
        const double left = MinuteChartGeometry::slotLeft(*slot, sw, bands);
        // A negative volume from the server would reach below the plot.
        const double barTop = std::clamp(h * (1 - double(point.volume) / double(m_maxVol)), 0.0, h);
        painter.drawRect(QRectF(QPointF(left, barTop), QPointF(left + sw, h)));
    }
    painter.setBrush(Qt::NoBrush);

    if (m_input.isHover) {
        if (const std::optional<CrossLine> line = drawCrossLine(painter, m_input, width, h, colours.crossLine))
            m_selectedInfo = line->point;
    }
    painter.restore();
}
