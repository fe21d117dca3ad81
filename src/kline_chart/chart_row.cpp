/*
 * Works out where items stand in a pane's top line, either cutting the row at the first that does
 * not fit or wrapping it.
 */
#include "kline_chart/chart_row.h"

namespace ChartRow {

QList<double> leftsWithin(double x, double right, const QList<Span>& spans)
{
    QList<double> lefts;
    lefts.reserve(spans.size());
    for (const Span& span : spans) {
        // Only the ink has to fit, so an item may end exactly at `right` and its trailing gap may
        // pass it.
        if (x + span.ink > right)
            break;
        lefts.append(x);
        x += span.advance;
    }
    return lefts;
}

QList<Place> placesWrapped(double x, double lineStart, double right, const QList<Span>& spans)
{
    QList<Place> places;
    places.reserve(spans.size());
    int line = 0;
    for (const Span& span : spans) {
        if (lineStart + span.ink > right) {
            // The entry keeps the result aligned with `spans` by index; `x` and the line stay
            // unchanged for the next item.
            places.append({0, -1});
            continue;
        }
        // The first line holds what lies before `x`.
        if (x + span.ink > right) {
            ++line;
            x = lineStart;
        }
        places.append({x, line});
        x += span.advance;
    }
    return places;
}

}  // namespace ChartRow
