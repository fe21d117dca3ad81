#pragma once

#include <QList>

// The top lines of the chart panes: items side by side, left out where they would reach the axis,
// or carried to a next line where every item has to show.
namespace ChartRow {

// What an item takes in a row, from its left edge: `ink` may not pass the row's end, and the next
// item starts `advance` further on.
struct Span {
    double ink = 0;
    double advance = 0;
};
// The left edges of the items laid side by side from `x`, up to the first whose ink would end past
// `right`: that one and those after it get none, so a narrow pane never runs its top line into its
// axis.
QList<double> leftsWithin(double x, double right, const QList<Span>& spans);

// Where an item of a wrapped row stands: its left edge and its line, 0 the first; line -1 for an
// item left out.
struct Place {
    double left = 0;
    int line = 0;
    bool operator==(const Place&) const = default;
};
// The items laid side by side from `x`, after what the first line already holds; one whose ink
// would end past `right` starts the next line at `lineStart`, so that every item shows. Only an
// item wider than a whole line is left out: in a pane that narrow it would run into the axis.
QList<Place> placesWrapped(double x, double lineStart, double right, const QList<Span>& spans);

}  // namespace ChartRow
