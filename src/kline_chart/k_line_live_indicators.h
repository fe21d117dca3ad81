#pragma once

#include <QList>

#include "kline_chart/k_line_info.h"

// The indicators of a live K-line list without a run over the whole list per quote. It keeps
// the running sums and averages of the indicator routines as they stand before the last bar,
// so a quote that changes the last bar, or appends one, recomputes a few bars only. The values
// are those that TZDataUtil::calculate gives, to the bit.
class KLineLiveIndicators final {
public:
    // After a load (or any change before the last bar): computes the whole list.
    void reset(QList<KLineInfo>& list);
    // After a live quote changed the last bar's prices or appended a bar. A list of any other
    // length than the one followed (or the one followed plus one) is computed whole, as by reset.
    void update(QList<KLineInfo>& list);

private:
    // What the routines carry from one bar to the next.
    struct Running {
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

    // Writes bar i's indicators from the state after bar i - 1 and moves the state past bar i.
    static void step(Running& running, KLineInfo* bars, qsizetype i);

    Running m_beforeLast;
    qsizetype m_size = 0;
};
