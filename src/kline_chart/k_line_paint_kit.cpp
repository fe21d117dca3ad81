/*
 * Turns logical coordinates into rectangles and points on the device's pixel grid, and draws the
 * panes' lines, bars, texts and tags with them. The geometry functions share one scheme: multiply
 * by the pixel ratio, round or floor there, divide back, so their results are logical coordinates
 * again. plotBorder and verticalDashes collect their rectangles for one fillRects call, while
 * horizontalLine and verticalLine fill a single one. fillRects and strokePaths restore the
 * painter's state; text leaves its font and pen set. The only state kept between calls is the font
 * cache.
 */
#include "kline_chart/k_line_paint_kit.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include "kline_chart/chart_row.h"

namespace KLinePaintKit {

namespace {
namespace k_line_paint_kit {

// The device pixels [first, first + count) that a line `logicalWidth` wide at `at` covers.
std::pair<double, double> lineSpan(double at, double logicalWidth, double ratio)
{
    // A width that would round to nothing still gets one pixel. At ratio 1.5 a width of 1 gives
    // round(1.5) = 2 pixels.
    const double count = std::max(1.0, std::round(logicalWidth * ratio));
    // Centres the run on the position, starting on a whole pixel: at = 10 with ratio 1.5 and two
    // pixels gives floor(15 - 1 + 0.5) = 14, so pixels 14 and 15 are covered.
    const double first = std::floor(at * ratio - count / 2 + 0.5);
    return {first / ratio, count / ratio};
}

}  // namespace k_line_paint_kit
}  // namespace

QFont font(int pixelSize)
{
    // Resolving a font costs more than drawing a short text with it: the few sizes of the panes
    // are kept until the application's font changes (a theme may bring another family). Painting
    // happens on the UI thread only.
    static QFont base;
    static QHash<int, QFont> sized;
    const QFont application = QGuiApplication::font();
    // Equality does not tell which attributes were set explicitly, so the resolve mask is compared
    // as well.
    if (!(application == base) || application.resolveMask() != base.resolveMask()) {
        base = application;
        sized.clear();
    }
    auto it = sized.find(pixelSize);
    if (it == sized.end()) {
        QFont result = application;
        result.setPixelSize(pixelSize);
        it = sized.insert(pixelSize, result);
    }
    // Returned by value, so the caller's font outlives a later clear of the cache.
    return *it;
}

double pixelRatio(const QPainter& painter)
{
    // A painter that is not active has no device.
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

QRectF snapped(const QRectF& rect, double ratio, bool atLeastOne)
{
    const QRectF r = rect.normalized();
    // Each edge is rounded by itself, not the size, so two rectangles that share an edge still
    // share it afterwards, unless atLeastOne widens one of them.
    double left = std::round(r.left() * ratio);
    double right = std::round(r.right() * ratio);
    double top = std::round(r.top() * ratio);
    double bottom = std::round(r.bottom() * ratio);
    // Growth goes right and down only: 10.2 to 10.4 at ratio 1 rounds to 10 on both sides, and the
    // right edge becomes 11.
    if (atLeastOne) {
        right = std::max(right, left + 1);
        bottom = std::max(bottom, top + 1);
    }
    return QRectF(QPointF(left / ratio, top / ratio), QPointF(right / ratio, bottom / ratio));
}

double pixelCentre(double at, double ratio)
{
    // 10.3 at ratio 2 is 20.6, which lies in pixel 20; its centre 20.5 is 10.25 in logical units.
    return (std::floor(at * ratio) + 0.5) / ratio;
}

QPointF pixelCentre(QPointF at, double ratio)
{
    return QPointF(pixelCentre(at.x(), ratio), pixelCentre(at.y(), ratio));
}

CandleColumns candleColumns(double centre, double scale, double slotWidth, double ratio)
{
    // Whole device pixels of the slot; a hair of floating-point error must not lose one.
    const double slot = std::floor(slotWidth * ratio + 1e-6);
    // The inner max keeps the upper limit at 1 or more, because std::clamp needs its limits in
    // order. At scale 1, ratio 1 and a slot of 10, round(8.5) = 9 just meets the limit of 9.
    const double body = std::clamp(std::round(8.5 * scale * ratio), 1.0, std::max(1.0, slot - 1));
    const double wick = std::clamp(std::round(1.5 * scale * ratio), 1.0, body);
    const double left = std::round(centre * ratio - body / 2);
    // An odd remainder puts the spare pixel right of the wick: body 9 and wick 2 leave 7, of which
    // 3 go left and 4 right.
    const double wickLeft = left + std::floor((body - wick) / 2);
    return {left / ratio, (left + body) / ratio, wickLeft / ratio, (wickLeft + wick) / ratio};
}

QRectF withinRows(const QRectF& rect, double top, double bottom)
{
    const double from = std::max(rect.top(), top);
    const double to = std::min(rect.bottom(), bottom);
    // The negated comparison also catches an edge of rect that is not a number. A rectangle that
    // only touches the band, or has a negative height, comes out empty too.
    if (!(to > from))
        return {};
    return QRectF(QPointF(rect.left(), from), QPointF(rect.right(), to));
}

QRectF horizontalLineRect(double x0, double x1, double y, double logicalWidth, double ratio)
{
    const auto [top, height] = k_line_paint_kit::lineSpan(y, logicalWidth, ratio);
    const double left = std::round(std::min(x0, x1) * ratio) / ratio;
    const double right = std::round(std::max(x0, x1) * ratio) / ratio;
    // The ends may come in either order, and a line whose ends round to the same pixel still gets
    // one pixel of length.
    return QRectF(left, top, std::max(right - left, 1 / ratio), height);
}

QRectF verticalLineRect(double x, double y0, double y1, double logicalWidth, double ratio)
{
    const auto [left, width] = k_line_paint_kit::lineSpan(x, logicalWidth, ratio);
    const double top = std::round(std::min(y0, y1) * ratio) / ratio;
    const double bottom = std::round(std::max(y0, y1) * ratio) / ratio;
    return QRectF(left, top, width, std::max(bottom - top, 1 / ratio));
}

void fillRects(QPainter& painter, const QList<QRectF>& rects, const QColor& color)
{
    if (rects.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen would add an outline and widen each rectangle past the pixels computed for it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(rects.constData(), static_cast<int>(rects.size()));
    painter.restore();
}

void horizontalLine(QPainter& painter, double x0, double x1, double y, double logicalWidth, const QColor& color)
{
    painter.fillRect(horizontalLineRect(x0, x1, y, logicalWidth, pixelRatio(painter)), color);
}

void verticalLine(QPainter& painter, double x, double y0, double y1, double logicalWidth, const QColor& color)
{
    painter.fillRect(verticalLineRect(x, y0, y1, logicalWidth, pixelRatio(painter)), color);
}

void text(QPainter& painter, double x, double y, const QString& text, const QFont& font, const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    // drawText takes the baseline, so the ascent is added to the wanted top edge.
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

double textWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void textsWithin(QPainter& painter, double x, double y, const QStringList& texts, const QFont& font,
                 const QList<QColor>& colors, double right)
{
    // The spaces that part a text from the next may run past `right`; its glyphs may not.
    QList<ChartRow::Span> spans;
    // A span holds the width of the glyphs alone, then the full advance with the separating
    // spaces. The loop ends with the shorter list, so a text without a colour is not drawn.
    for (qsizetype i = 0; i < texts.size() && i < colors.size(); ++i)
        spans.append({textWidth(font, texts.at(i).trimmed()), textWidth(font, texts.at(i))});
    const QList<double> lefts = ChartRow::leftsWithin(x, right, spans);
    for (qsizetype i = 0; i < lefts.size(); ++i)
        text(painter, lefts.at(i), y, texts.at(i), font, colors.at(i));
}

double textHeight(const QFont& font)
{
    return std::ceil(QFontMetricsF(font).height());
}

void plotBorder(QPainter& painter, double plotWidth, double top, double plotHeight, const QColor& color)
{
    const double ratio = pixelRatio(painter);
    // plotWidth is a width, not the x of the right edge; verticalDashes adds the same 10.
    const double left = 10;
    const double right = plotWidth + left;
    const double bottom = top + plotHeight;
    fillRects(painter,
              {horizontalLineRect(left, right, top, 1, ratio), horizontalLineRect(left, right, bottom, 1, ratio),
               verticalLineRect(left, top, bottom, 1, ratio), verticalLineRect(right, top, bottom, 1, ratio)},
              color);
}

void verticalDashes(QPainter& painter, double plotWidth, double top, double plotHeight, const QColor& color)
{
    const double ratio = pixelRatio(painter);
    QList<QRectF> dashes;
    for (double x : {plotWidth / 4 + 10, plotWidth / 2 + 10, 3 * plotWidth / 4 + 10}) {
        // Each period of 10 is a gap of 5 and then a dash of 5. With plotHeight 120, k runs from 0
        // to 10 and the last dash covers 105 to 110; a plot 10 high or lower gets none.
        for (int k = 0; k * 10 < plotHeight - 10; ++k)
            dashes.append(verticalLineRect(x, top + k * 10 + 5, top + k * 10 + 10, 1, ratio));
    }
    fillRects(painter, dashes, color);
}

void tag(QPainter& painter, double cx, double cy, const QString& text, const QFont& font, const QColor& fill,
         const QColor& color)
{
    const double width = textWidth(font, text) + 10;
    const QRectF box(cx - width / 2, cy - 8, width, 16);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The radius is half the height of 16, which rounds the ends into half circles.
    painter.drawRoundedRect(box, 8, 8);
    painter.restore();
    // The name is qualified because the parameter text hides the function.
    KLinePaintKit::text(painter, box.left() + 5, box.top() + (16 - textHeight(font)) / 2, text, font, color);
}

void strokePaths(QPainter& painter, const QPainterPath* paths, const QRgb* colors, size_t count)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A brush left on the painter would fill the area between an open line and its closing chord.
    painter.setBrush(Qt::NoBrush);
    for (size_t line = 0; line < count; ++line) {
        // fromRgba keeps the colour's alpha, which the QColor constructor taking a QRgb drops.
        // Later lines lie over earlier ones where they cross.
        painter.setPen(QPen(QColor::fromRgba(colors[line]), 1));
        painter.drawPath(paths[line]);
    }
    painter.restore();
}

}  // namespace KLinePaintKit
