#include "kline_chart/minute_pane_painting.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "common/color/ob_theme_color.h"
#include "kline_chart/chart_row.h"
#include "kline_chart/minute_chart_geometry.h"

namespace MinutePanePainting {

namespace {
namespace minute_pane_painting {

QPen linePen(const QColor& colour, double width = 1)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

}  // namespace minute_pane_painting
}  // namespace

Colours themeColours()
{
    const OBThemeColor& theme = OBThemeColor::instance();
    return {theme.configColor("COLOR_292D32_EEF1F3"),
            theme.configColor("#COLOR_C5CDD8_555555"),
            theme.configColor("COLOR_FFFFFF_67737D"),
            theme.configColor("COLOR_D4E8FF_212326")};
}

QFont font(const QPainter& painter, int pixelSize)
{
    QFont f = painter.font();
    f.setPixelSize(pixelSize);
    return f;
}

double drawText(QPainter& painter, QPointF topLeft, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    painter.drawText(QRectF(topLeft, QSizeF(width + 1, metrics.height())), Qt::AlignLeft | Qt::AlignTop, text);
    return width;
}

double textHeight(const QPainter& painter)
{
    return QFontMetricsF(painter.font()).height();
}

void drawBorder(QPainter& painter, double left, double w, double h, const QColor& colour)
{
    painter.setPen(minute_pane_painting::linePen(colour));
    painter.drawLine(QLineF(left, 0, w + left, 0));
    painter.drawLine(QLineF(left, 0, left, h));
    painter.drawLine(QLineF(left, h, w + left, h));
    painter.drawLine(QLineF(w + left, 0, w + left, h));
}

void drawVerticalDashes(QPainter& painter, double left, double w, double h, const QColor& colour)
{
    painter.setPen(minute_pane_painting::linePen(colour));
    const QList<double> offsets = MinuteChartGeometry::dashOffsets(h);
    for (const double x : {w / 2 + left, w / 4 + left, 3 * w / 4 + left}) {
        for (const double k : offsets)
            painter.drawLine(QLineF(x, k + 5, x, k + 10));
    }
}

void drawLegend(QPainter& painter, double dateX, double dateWidth, double squareTop, double textTop,
                const QList<MinuteLegendItem>& items, const QColor& textColour, double right)
{
    // An item is its square, the text 16 px on, and 10 px before the next item.
    const QFontMetricsF metrics(painter.font());
    QList<ChartRow::Span> spans;
    spans.reserve(items.size());
    for (const MinuteLegendItem& item : items) {
        const double textEnd = 16 + metrics.horizontalAdvance(item.text);
        spans.append({textEnd, textEnd + 10});
    }
    const double first = dateX + dateWidth + 10;
    double widest = 0;
    for (const ChartRow::Span& span : spans)
        widest = std::max(widest, span.ink);
    const double lineStart = first + widest <= right ? first : dateX;
    const double lineHeight = std::ceil(metrics.height());
    const QList<ChartRow::Place> places = ChartRow::placesWrapped(first, lineStart, right, spans);
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places.at(i).line < 0)
            continue;
        const double x = places.at(i).left;
        const double down = places.at(i).line * lineHeight;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(items.at(i).colour));
        painter.drawRoundedRect(QRectF(x, squareTop + down, 12, 12), 2, 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(textColour);
        drawText(painter, QPointF(x + 16, textTop + down), items.at(i).text);
    }
}

std::optional<CrossLine> drawCrossLine(QPainter& painter, const MinutePaneInput& input, double paneWidth,
                                       double h, const QColor& colour)
{
    const MinuteChartParamInfo& info = *input.paramInfo;
    const std::optional<qsizetype> index = MinuteChartGeometry::selectIndex(info, paneWidth, input.hoverX, input.zone,
                                                                                     input.bands);
    if (!index)
        return std::nullopt;
    CrossLine line{info.list.at(*index), std::nullopt};
    if (input.onSelected)
        input.onSelected(line.point);
    const std::optional<int> slot = MinuteChartGeometry::slotOf(line.point, info.map.value_or(SessionMap()), input.zone);
    if (!slot)
        return line;
    line.x = MinuteChartGeometry::slotCentre(*slot, MinuteChartGeometry::slotWidth(paneWidth, info.total, input.bands),
                                             input.bands);
    painter.setPen(minute_pane_painting::linePen(colour, 0.5));
    painter.drawLine(QLineF(*line.x, 0, *line.x, h));
    return line;
}

}  // namespace MinutePanePainting
