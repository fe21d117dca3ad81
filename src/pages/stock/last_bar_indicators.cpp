/*
 * Folds bars one at a time into a set of running values and writes each bar's moving averages,
 * Bollinger bands, MACD, RSI and KDJ values. A full pass starts from fresh running values and
 * settles every bar but the last, while a quote update settles only bars appended since. Both then
 * fold the last bar into a copy, so the next quote computes that bar again from the same base.
 * Bars must be folded strictly in order, as each step reads what the previous one left.
 */
#include "pages/stock/last_bar_indicators.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRsiPeriod = 24;
constexpr qsizetype kRsiFirstShown = 23;

// Slides a window of n closes: with n = 5, bar 5 adds its own close and drops bar 0, and bar 4 is
// the first to show an average.
double movingAverage(double& sum, const KLineInfo* bars, qsizetype i, int n)
{
    sum += bars[i].close;
    if (i >= n)
        sum -= bars[i - n].close;
    return i < n - 1 ? 0.0 : sum / n;
}

}  // namespace

void LastBarIndicators::fold(Carry& c, KLineInfo* bars)
{
    const qsizetype i = c.folded++;
    KLineInfo& bar = bars[i];

    bar.ma5 = movingAverage(c.sum5, bars, i, 5);
    bar.ma10 = movingAverage(c.sum10, bars, i, 10);
    bar.ma20 = movingAverage(c.sum20, bars, i, 20);
    bar.ma30 = movingAverage(c.sum30, bars, i, 30);

    if (i < 19) {
        bar.bollUpper = bar.bollMid = bar.bollLower = 0;
    } else {
        const double mid = bar.ma20;
        double squares = 0;
        for (qsizetype k = i - 19; k <= i; ++k)
            squares += (bars[k].close - mid) * (bars[k].close - mid);
        // Twenty squares over 19 give the sample deviation.
        const double deviation = std::sqrt(squares / 19);
        bar.bollMid = mid;
        bar.bollUpper = mid + 2 * deviation;
        bar.bollLower = mid - 2 * deviation;
    }

    const double close = bar.close;
    if (i == 0) {
        c.ema12 = close;
        c.ema26 = close;
        c.dea = 0;
    } else {
        c.ema12 = c.ema12 * 11 / 13 + close * 2 / 13;
        c.ema26 = c.ema26 * 25 / 27 + close * 2 / 27;
    }
    const double dif = c.ema12 - c.ema26;
    c.dea = c.dea * 8 / 10 + dif * 2 / 10;
    bar.dif = dif;
    bar.dea = c.dea;
    bar.macd = (dif - c.dea) * 2;

    if (i == 0) {
        c.gain = 0;
        c.move = 0;
        bar.rsi = 0;
    } else {
        const double change = close - bars[i - 1].close;
        c.gain = (std::max(change, 0.0) + (kRsiPeriod - 1) * c.gain) / kRsiPeriod;
        c.move = (std::abs(change) + (kRsiPeriod - 1) * c.move) / kRsiPeriod;
        // With no price move so far this is 0 / 0, and the NaN is shown as 0.
        const double value = c.gain / c.move * 100;
        bar.rsi = i < kRsiFirstShown || std::isnan(value) ? 0 : value;
    }

    if (i == 0) {
        c.k = 50;
        c.d = 50;
    } else {
        double highest = bar.high;
        double lowest = bar.low;
        for (qsizetype w = std::max<qsizetype>(0, i - 13); w < i; ++w) {
            highest = std::max(highest, bars[w].high);
            lowest = std::min(lowest, bars[w].low);
        }
        double rsv = 100 * (close - lowest) / (highest - lowest);
        // A window whose highest equals its lowest would divide by zero, and a NaN kept in the
        // running values would spoil every later bar.
        if (!std::isfinite(rsv))
            rsv = 0;
        c.k = (rsv + 2 * c.k) / 3;
        c.d = (c.k + 2 * c.d) / 3;
    }
    bar.k = i < 13 ? 0 : c.k;
    bar.d = i < 15 ? 0 : c.d;
    bar.j = i < 15 ? 0 : 3 * c.k - 2 * c.d;
}

void LastBarIndicators::recalculate(QList<KLineInfo>& list)
{
    m_settled = Carry();
    if (list.isEmpty())
        return;
    KLineInfo* bars = list.data();
    while (m_settled.folded < list.size() - 1)
        fold(m_settled, bars);
    Carry last = m_settled;
    fold(last, bars);
}

void LastBarIndicators::updateLast(QList<KLineInfo>& list)
{
    if (list.isEmpty() || m_settled.folded > list.size() - 1) {
        recalculate(list);
        return;
    }
    KLineInfo* bars = list.data();
    while (m_settled.folded < list.size() - 1)
        fold(m_settled, bars);
    Carry last = m_settled;
    fold(last, bars);
}
