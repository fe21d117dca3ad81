#pragma once

#include <QList>

// The top lines of the chart panes: items side by side, left out where they would reach the axis.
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

}  // namespace ChartRow
