#pragma once

#include <cmath>
#include <cstddef>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "kline_chart/k_line_pane_geometry.h"

class QPainter;

// Drawing helpers of the K-line panes. Straight lines and filled bars are put on whole device
// pixels of the painter's device, so they stay crisp at display scales 1, 1.5 and 2; the
// averages and index lines are anti-aliased paths.
namespace KLinePaintKit {

// The application's font at `pixelSize` logical pixels.
QFont font(int pixelSize);
// The device pixel ratio of the painter's device (1 without one).
double pixelRatio(const QPainter& painter);
// `rect` with its edges moved to the nearest device pixel; with `atLeastOne` never thinner or
// lower than one device pixel.
QRectF snapped(const QRectF& rect, double ratio, bool atLeastOne);
// The centre of the device pixel that holds `at`: a 1 px path through such points lies on whole
// pixels where it runs straight across or down.
double pixelCentre(double at, double ratio);
QPointF pixelCentre(QPointF at, double ratio);
// The x extent of a candle centred on `centre` in a slot `slotWidth` wide, on whole device pixels.
// The body is 8.5 x scale wide, rounded once, and at least one device pixel narrower than the
// slot so that neighbouring bodies never touch; its left edge is rounded once and its right edge
// follows, so every body of a pane has the same width and the width never shrinks as the zoom
// grows. The wick (1.5 x scale) stands in the middle of the body.
struct CandleColumns {
    double bodyLeft = 0;
    double bodyRight = 0;
    double wickLeft = 0;
    double wickRight = 0;
};
CandleColumns candleColumns(double centre, double scale, double slotWidth, double ratio);
// The part of `rect` between the rows `top` and `bottom`, empty when it lies wholly outside: a
// candle whose price lies off the pane's scale (a low of 0 in a live bar) stays within its pane.
QRectF withinRows(const QRectF& rect, double top, double bottom);
// The rectangles of the lines below, for drawing many of one colour at once.
QRectF horizontalLineRect(double x0, double x1, double y, double logicalWidth, double ratio);
QRectF verticalLineRect(double x, double y0, double y1, double logicalWidth, double ratio);
// Fills `rects` in `color` in one call, without anti-aliasing (they lie on whole device pixels).
void fillRects(QPainter& painter, const QList<QRectF>& rects, const QColor& color);
// A horizontal or vertical line `logicalWidth` wide (at least one device pixel), covering whole
// device pixels from the one at `at` on.
void horizontalLine(QPainter& painter, double x0, double x1, double y, double logicalWidth, const QColor& color);
void verticalLine(QPainter& painter, double x, double y0, double y1, double logicalWidth, const QColor& color);
// A text with its top-left corner at (x, y).
void text(QPainter& painter, double x, double y, const QString& text, const QFont& font, const QColor& color);
double textWidth(const QFont& font, const QString& text);
// Texts side by side from (x, y), each in its colour, up to the first whose glyphs would end past
// `right`: that one and those after it are left out, so a narrow pane never runs them into its axis.
void textsWithin(QPainter& painter, double x, double y, const QStringList& texts, const QFont& font,
                 const QList<QColor>& colors, double right);
// The text's line height rounded up.
double textHeight(const QFont& font);
// The border of a plot `plotWidth` wide from x = 10, its top at `top` and `plotHeight` high.
void plotBorder(QPainter& painter, double plotWidth, double top, double plotHeight, const QColor& color);
// The dashed vertical lines at a quarter, half and three quarters of the plot's width.
void verticalDashes(QPainter& painter, double plotWidth, double top, double plotHeight, const QColor& color);
// The value tag of the cross lines: a rounded box 16 high and the text's width + 10 wide, centred
// on (cx, cy), the text centred in it.
void tag(QPainter& painter, double cx, double cy, const QString& text, const QFont& font, const QColor& fill,
         const QColor& color);

// Strokes each of `count` paths 1 px wide and anti-aliased, in its colour.
void strokePaths(QPainter& painter, const QPainterPath* paths, const QRgb* colors, size_t count);

// The lines of a pane (averages, indicators): one path per colour through a point at the centre
// of each shown slot, whose y is `yOf(slot, line)`. A y that is not finite (a value not yet
// defined) is left out and the line runs on from its last point; points lie on device-pixel
// centres.
template <size_t N, class YOf>
void lines(QPainter& painter, const KLineWindow& window, const QRgb (&colors)[N], YOf yOf)
{
    const double ratio = pixelRatio(painter);
    QPainterPath paths[N];
    for (qsizetype slot = 0; slot < window.count; ++slot) {
        const double x = KLinePaneGeometry::slotCentre(slot, window.slotWidth);
        for (size_t line = 0; line < N; ++line) {
            const double y = yOf(slot, line);
            if (!std::isfinite(y))
                continue;
            const QPointF point = pixelCentre(QPointF(x, y), ratio);
            if (paths[line].elementCount() == 0)
                paths[line].moveTo(point);
            else
                paths[line].lineTo(point);
        }
    }
    strokePaths(painter, paths, colors, N);
}

}  // namespace KLinePaintKit
