/*
 * Holds the drawing steps that the minute chart's panes have in common: text, border, dashed grid,
 * top line and cross line. The top line takes two steps: layOutLegend measures and places it and
 * gives the height of the band it needs, then drawLegend paints those places, so the painter must
 * have the same font in both. The cross line goes from the pointer to a point, and from that
 * point's slot back to x, so it snaps to slots. Pens and brushes set here stay on the painter
 * afterwards.
 */
#include "kline_chart/minute_pane_painting.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "common/color/ob_theme_color.h"
#include "kline_chart/minute_chart_geometry.h"

namespace MinutePanePainting {

namespace {
namespace minute_pane_painting {

QPen linePen(const QColor& colour, double width = 1)
{
    QPen pen(colour, width);
    // A square cap carries a line half its width past each end, which closes the corners where the
    // border lines meet.
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

}  // namespace minute_pane_painting
}  // namespace

Colours themeColours()
{
    const OBThemeColor& theme = OBThemeColor::instance();
    // The values fill Colours by position, so their order must match the order of its fields.
    return {theme.configColor("COLOR_292D32_EEF1F3"),
            theme.configColor("#COLOR_C5CDD8_555555"),
            theme.configColor("COLOR_FFFFFF_67737D"),
            theme.configColor("COLOR_D4E8FF_212326")};
}

QFont font(const QPainter& painter, int pixelSize)
{
    // Only a copy takes the new size; the painter keeps its own font until the caller sets the
    // returned one.
    QFont f = painter.font();
    f.setPixelSize(pixelSize);
    return f;
}

double drawText(QPainter& painter, QPointF topLeft, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    // The spare pixel keeps rounding from cutting the last glyph. The returned width leaves it
    // out, so callers can place what follows by the true advance.
    painter.drawText(QRectF(topLeft, QSizeF(width + 1, metrics.height())), Qt::AlignLeft | Qt::AlignTop, text);
    return width;
}

double textHeight(const QPainter& painter)
{
    return QFontMetricsF(painter.font()).height();
}

// Here w is the width of the plot, not its right edge, which lies at left + w.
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
        // Each dash fills the second half of its 10 px step, so the line starts with a gap: a
        // height of 35 gives dashes at 5 to 10, 15 to 20 and 25 to 30.
        for (const double k : offsets)
            painter.drawLine(QLineF(x, k + 5, x, k + 10));
    }
}

Legend layOutLegend(const QPainter& painter, const QString& date, const QList<MinuteLegendItem>& items,
                    const QList<MinuteLegendItem>& longest, const MinuteBands& bands, double paneWidth, double textTop,
                    bool mayDropDate)
{
    // An item is its square, the text 16 px on, and 10 px before the next item.
    const QFontMetricsF metrics(painter.font());
    const double dateWidth = metrics.horizontalAdvance(date);
    const double right = paneWidth - MinuteChartGeometry::kAxisTextGap;
    const auto place = [&](const Legend& from, const QList<MinuteLegendItem>& texts) {
        QList<ChartRow::Span> spans;
        spans.reserve(texts.size());
        double widest = 0;
        for (const MinuteLegendItem& item : texts) {
            const double textEnd = 16 + metrics.horizontalAdvance(item.text);
            // The first number is where the item's text ends, the second where the next item may
            // start. Only the first counts towards the widest item, as the gap may hang over the
            // edge.
            spans.append({textEnd, textEnd + 10});
            widest = std::max(widest, textEnd);
        }
        const double first = from.dateX + (from.showsDate ? dateWidth + 10 : 0);
        // Wrapped lines start under the first item if the widest item fits there, else under the
        // date. With the date at 75 and 110 px wide, items start at 195; up to a right limit of
        // 295 an item of 90 px fits, one of 120 px sends the wrapped lines back to 75.
        const double lineStart = first + widest <= right ? first : from.dateX;
        return ChartRow::placesWrapped(first, lineStart, right, spans);
    };
    const auto lines = [](const QList<ChartRow::Place>& places) {
        // Starts at 1 because the date needs a line even without items. An item with a negative
        // line has no place and adds nothing.
        int count = 1;
        for (const ChartRow::Place& p : places)
            count = std::max(count, p.line + 1);
        return count;
    };
    // The usual start first; another only where it saves a line.
    const double usual = bands.left + 5;
    const double edge = MinuteChartGeometry::kAxisTextGap;
    const auto start = [](double x, bool date) {
        Legend legend;
        legend.dateX = x;
        legend.showsDate = date;
        return legend;
    };
    QList<Legend> starts{start(usual, true), start(edge, true)};
    if (mayDropDate)
        starts << start(usual, false) << start(edge, false);
    Legend legend = starts.first();
    int longestLines = lines(place(legend, longest));
    for (const Legend& candidate : std::as_const(starts)) {
        const int taken = lines(place(candidate, longest));
        // The longest texts decide, not the current ones, so the start does not jump while the
        // pointer moves. The strict comparison keeps the earlier candidate on a tie, so the date
        // goes only if that saves a line over both starts that show it.
        if (taken < longestLines) {
            legend = candidate;
            longestLines = taken;
        }
    }
    legend.places = place(legend, items);
    legend.lines = lines(legend.places);
    legend.lineHeight = std::ceil(metrics.height());
    // The larger line count wins, so the band also holds current items that wrap further than the
    // longest ones. Two lines of 14 px with a textTop of 4 make 8 + 28 = 36.
    legend.band = std::ceil(2 * textTop + std::max(legend.lines, longestLines) * legend.lineHeight);
    return legend;
}

void drawLegend(QPainter& painter, const Legend& legend, const QString& date, double squareTop, double textTop,
                const QList<MinuteLegendItem>& items, const QColor& textColour)
{
    painter.setPen(textColour);
    if (legend.showsDate)
        drawText(painter, QPointF(legend.dateX, textTop), date);
    // The places must come from these same items, as the two lists are paired by index; the
    // shorter one ends the loop.
    for (qsizetype i = 0; i < legend.places.size() && i < items.size(); ++i) {
        const ChartRow::Place& place = legend.places.at(i);
        if (place.line < 0)
            continue;
        const double down = place.line * legend.lineHeight;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(items.at(i).colour));
        painter.drawRoundedRect(QRectF(place.left, squareTop + down, 12, 12), 2, 2);
        // The brush is cleared and the pen set again because the square was filled without an
        // outline, and text needs a pen.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(textColour);
        drawText(painter, QPointF(place.left + 16, textTop + down), items.at(i).text);
    }
}

std::optional<MinuteInfo> pointUnderPointer(const MinutePaneInput& input, double paneWidth)
{
    // The bundle pointer is used unchecked here, so it must be set before painting.
    const MinuteChartParamInfo& info = *input.paramInfo;
    const std::optional<qsizetype> index = MinuteChartGeometry::selectIndex(info, paneWidth, input.hoverX, input.zone, input.bands);
    if (!index)
        return std::nullopt;
    return info.list.at(*index);
}

std::optional<CrossLine> drawCrossLine(QPainter& painter, const MinutePaneInput& input, double paneWidth,
                                       double h, const QColor& colour)
{
    const std::optional<MinuteInfo> point = pointUnderPointer(input, paneWidth);
    if (!point)
        return std::nullopt;
    const MinuteChartParamInfo& info = *input.paramInfo;
    CrossLine line{*point, std::nullopt};
    // Called before the slot is looked up, so the listener gets the point even when the sessions
    // do not hold it and no line is drawn. It runs in the middle of painting.
    if (input.onSelected)
        input.onSelected(line.point);
    // A missing session map counts as an empty one: the point is returned without an x.
    const std::optional<int> slot = MinuteChartGeometry::slotOf(line.point, info.map.value_or(SessionMap()), input.zone);
    if (!slot)
        return line;
    // The line stands at the centre of the point's slot, not at the pointer: with slots of 1 px
    // and a left band of 70, slot 29 gives 99.5.
    line.x = MinuteChartGeometry::slotCentre(*slot, MinuteChartGeometry::slotWidth(paneWidth, info.total, input.bands),
                                             input.bands);
    painter.setPen(minute_pane_painting::linePen(colour, 0.5));
    painter.drawLine(QLineF(*line.x, 0, *line.x, h));
    return line;
}

}  // namespace MinutePanePainting
