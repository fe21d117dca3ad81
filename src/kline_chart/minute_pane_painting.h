#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include "kline_chart/chart_row.h"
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
// A top line: the date, then items side by side in the band above the plot, where no line of the
// plot runs through them. It starts after the left band, or at the pane's left edge where it takes
// fewer lines from there (a narrow pane), and its items end 5 px before the pane's right edge: one
// that would pass it goes on a next line, under the first item, or under the date where a line is
// too narrow there. Only an item wider than a whole line is left out. A pane under the price pane
// (`mayDropDate`) leaves out the date where that saves a line: the price pane shows it. The band
// is laid out for the longest texts of the bundle (`longest`), or for those shown where they take
// more lines, so that the plot stands still while the pointer moves from point to point.
struct Legend {
    double dateX = 0;
    bool showsDate = true;
    QList<ChartRow::Place> places;
    // The lines the shown texts take, the date's included, and the height of each.
    int lines = 1;
    double lineHeight = 0;
    // The band's height: room above the first line, the lines at their longest, as much room
    // under the last.
    double band = 0;
};
Legend layOutLegend(const QPainter& painter, const QString& date, const QList<MinuteLegendItem>& items,
                    const QList<MinuteLegendItem>& longest, const MinuteBands& bands, double paneWidth, double textTop,
                    bool mayDropDate);
// The date and the items' squares and texts where `legend` places them, the first line's texts at
// `textTop` and its squares at `squareTop`.
void drawLegend(QPainter& painter, const Legend& legend, const QString& date, double squareTop, double textTop,
                const QList<MinuteLegendItem>& items, const QColor& textColour);

// What the cross line stands on.
struct CrossLine {
    MinuteInfo point;
    std::optional<double> x;  // none when the point's minute has no slot
};
// The point the cross line stands on for the pointer now; none without points.
std::optional<MinuteInfo> pointUnderPointer(const MinutePaneInput& input, double paneWidth);
// Selects the point under the pointer, tells `input.onSelected`, and draws the line over the
// plot's height. None without points.
std::optional<CrossLine> drawCrossLine(QPainter& painter, const MinutePaneInput& input, double paneWidth,
                                       double h, const QColor& colour);

}  // namespace MinutePanePainting
