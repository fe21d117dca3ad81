#pragma once

#include <QList>

#include "kline_chart/k_line_info.h"

// The indicators of a K-line list kept up to date while live quotes move only its last bar or
// append bars. Every indicator runs a recurrence from the first bar, so the running values after
// the settled bars (all but the last) are kept, and a quote costs one step instead of a pass over
// the whole list. The values are exactly those of TZDataUtil::calculate: the same operations in
// the same order.
class LastBarIndicators final {
public:
    // Computes every bar's indicators and keeps the running values of all bars but the last.
    void recalculate(QList<KLineInfo>& list);
    // Computes the indicators of the last bar. The bars before it must be as they were at the
    // previous call, though bars may have been appended since: those are settled first. A list
    // that got shorter is computed in full.
    void updateLast(QList<KLineInfo>& list);

private:
    // Running values after bars [0, folded).
    struct Carry {
        qsizetype folded = 0;
        double sum5 = 0;
        double sum10 = 0;
        double sum20 = 0;
        double sum30 = 0;
        double ema12 = 0;
        double ema26 = 0;
        double dea = 0;
        double gain = 0;
        double move = 0;
        double k = 50;
        double d = 50;
    };
    // Advances `carry` by bar `carry.folded` and writes that bar's indicators.
    static void fold(Carry& carry, KLineInfo* bars);

    Carry m_settled;
};
