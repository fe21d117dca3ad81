#include "kline_chart/chart_row.h"

namespace ChartRow {

QList<double> leftsWithin(double x, double right, const QList<Span>& spans)
{
    QList<double> lefts;
    lefts.reserve(spans.size());
    for (const Span& span : spans) {
        if (x + span.ink > right)
            break;
        lefts.append(x);
        x += span.advance;
    }
    return lefts;
}

}  // namespace ChartRow
