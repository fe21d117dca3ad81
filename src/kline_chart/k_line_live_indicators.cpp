#include "kline_chart/k_line_live_indicators.h"

#include <algorithm>
#include <cmath>

#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace k_line_live_indicators {

// The same operations in the same order as the whole-list routines, so the results match to the
// bit: a moving average keeps a running sum, adds the new close, then takes off the one that
// left the window.
double movingAverage(double& sum, const KLineInfo* bars, qsizetype i, int n)
{
    sum += bars[i].close;
    if (i >= n)
        sum -= bars[i - n].close;
    return i < n - 1 ? 0.0 : sum / n;
}

}  // namespace k_line_live_indicators
}  // namespace

void KLineLiveIndicators::reset(QList<KLineInfo>& list)
{
    TZDataUtil::calculate(list);
    m_beforeLast = Running{};
    m_size = list.size();
    KLineInfo* bars = list.data();
    // The state before the last bar, walked over the bars the full run has just written (their
    // values are rewritten with the same results).
    for (qsizetype i = 0; i + 1 < m_size; ++i)
        step(m_beforeLast, bars, i);
}

void KLineLiveIndicators::update(QList<KLineInfo>& list)
{
    const qsizetype n = list.size();
    if (n == 0 || (n != m_size && n != m_size + 1) || m_size == 0) {
        reset(list);
        return;
    }
    KLineInfo* bars = list.data();
    // An appended bar: the former last bar is final now, so the state moves past it.
    if (n == m_size + 1)
        step(m_beforeLast, bars, n - 2);
    Running last = m_beforeLast;
    step(last, bars, n - 1);
    m_size = n;
}

void KLineLiveIndicators::step(Running& running, KLineInfo* bars, qsizetype i)
{
    KLineInfo& bar = bars[i];
    bar.ma5 = k_line_live_indicators::movingAverage(running.sum5, bars, i, 5);
    bar.ma10 = k_line_live_indicators::movingAverage(running.sum10, bars, i, 10);
    bar.ma20 = k_line_live_indicators::movingAverage(running.sum20, bars, i, 20);
    bar.ma30 = k_line_live_indicators::movingAverage(running.sum30, bars, i, 30);

    if (i < 19) {
        bar.bollUpper = bar.bollMid = bar.bollLower = 0;
    } else {
        const double mid = bar.ma20;
        double squares = 0;
        for (qsizetype k = i - 19; k <= i; ++k)
            squares += (bars[k].close - mid) * (bars[k].close - mid);
        const double deviation = std::sqrt(squares / 19);
        bar.bollMid = mid;
        bar.bollUpper = mid + 2 * deviation;
        bar.bollLower = mid - 2 * deviation;
    }

    if (i == 0) {
        running.ema12 = bar.close;
        running.ema26 = bar.close;
    } else {
        running.ema12 = running.ema12 * 11 / 13 + bar.close * 2 / 13;
        running.ema26 = running.ema26 * 25 / 27 + bar.close * 2 / 27;
    }
    const double dif = running.ema12 - running.ema26;
    running.dea = running.dea * 8 / 10 + dif * 2 / 10;
    bar.dif = dif;
    bar.dea = running.dea;
    bar.macd = (dif - running.dea) * 2;

    if (i == 0) {
        bar.rsi = 0;
    } else {
        const double change = bar.close - bars[i - 1].close;
        running.gain = (std::max(change, 0.0) + 23 * running.gain) / 24;
        running.move = (std::abs(change) + 23 * running.move) / 24;
        const double value = running.gain / running.move * 100;
        bar.rsi = i < 23 || std::isnan(value) ? 0 : value;
    }

    if (i > 0) {
        double highest = bar.high;
        double lowest = bar.low;
        for (qsizetype w = std::max<qsizetype>(0, i - 13); w < i; ++w) {
            highest = std::max(highest, bars[w].high);
            lowest = std::min(lowest, bars[w].low);
        }
        double rsv = 100 * (bar.close - lowest) / (highest - lowest);
        if (!std::isfinite(rsv))
            rsv = 0;
        running.k = (rsv + 2 * running.k) / 3;
        running.d = (running.k + 2 * running.d) / 3;
    }
    bar.k = i < 13 ? 0 : running.k;
    bar.d = i < 15 ? 0 : running.d;
    bar.j = i < 15 ? 0 : 3 * running.k - 2 * running.d;
}
