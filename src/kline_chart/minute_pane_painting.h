#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include "kline_chart/minute_chart_texts.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/minute_pane_input.h"

class QPainter;

// Drawing steps that the three minute panes share. Coordinates are those of the pane's plot
// (the plot's top at y = 0); w and h are the plot's width and height.
namespace MinutePanePainting {

// The theme colours of the panes, read from the theme in effect.
struct Colours {
    QColor border;
    QColor text;
    QColor crossLine;
    QColor line;  // the price and average lines
};
Colours themeColours();

// The painter's font at `pixelSize`.
QFont font(const QPainter& painter, int pixelSize);
// Draws `text` with its top left at `topLeft` in the current font and pen; returns its width.
double drawText(QPainter& painter, QPointF topLeft, const QString& text);
double textHeight(const QPainter& painter);

// The plot starts at x = `left`, the width of the left band.
void drawBorder(QPainter& painter, double left, double w, double h, const QColor& colour);
// The dashed lines at a quarter, half and three quarters of the plot's width.
void drawVerticalDashes(QPainter& painter, double left, double w, double h, const QColor& colour);
// Squares and texts after the date text that starts at `dateX`; `squareTop` and `textTop` as the
// pane lays out its top line. Items end before `right` (the plot's right edge, where the axis
// texts begin): one that would pass it goes on a next line, under the first item, or under the
// date where a line is too narrow there. Only an item wider than a whole line is left out.
void drawLegend(QPainter& painter, double dateX, double dateWidth, double squareTop, double textTop,
                const QList<MinuteLegendItem>& items, const QColor& textColour, double right);

// What the cross line stands on.
struct CrossLine {
    MinuteInfo point;
    std::optional<double> x;  // none when the point's minute has no slot
};
// Selects the point under the pointer, tells `input.onSelected`, and draws the line over the
// plot's height. None without points.
std::optional<CrossLine> drawCrossLine(QPainter& painter, const MinutePaneInput& input, double paneWidth,
                                       double h, const QColor& colour);

}  // namespace MinutePanePainting
