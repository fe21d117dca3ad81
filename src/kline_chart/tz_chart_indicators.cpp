// The indicator routines of TZDataUtil. Each run recomputes the whole list from its first
// record, so that a changed last bar changes only what depends on it.
#include <algorithm>
#include <cmath>

#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace tz_chart_indicators {

// Wilder-style smoothing of rises against all moves, shared by the K-line and minute RSI.
// Values before index `firstShown` are stored as 0.
template<typename Record, typename Price>
void smoothedRsi(QList<Record>& list, int period, qsizetype firstShown, Price price)
{
    // The first record is written without a test below, so an empty list has to leave here.
    if (list.isEmpty())
        return;
    Record* records = list.data();
    double gain = 0;
    double move = 0;
    records[0].rsi = 0;
    for (qsizetype i = 1; i < list.size(); ++i) {
        const double change = price(records[i]) - price(records[i - 1]);
        // Both averages start at 0 and share the same weights, so only their ratio counts. With
        // period 24, a rise of 24 gives gain 1, move 1 and value 100; a fall of 24 next gives
        // 23/24 and 47/24, so about 48.9.
        gain = (std::max(change, 0.0) + (period - 1) * gain) / period;
        move = (std::abs(change) + (period - 1) * move) / period;
        const double value = gain / move * 100;
        // Nothing has moved yet: 0 / 0.
        records[i].rsi = i < firstShown || std::isnan(value) ? 0 : value;
    }
}

}  // namespace tz_chart_indicators
}  // namespace

void TZDataUtil::calculate(QList<KLineInfo>& list)
{
    // calcBOLL has to follow calcMA; the other three read only prices, so their places are free.
    calcMA(list);
    calcBOLL(list);
    calcMACD(list);
    calcRSI(list);
    calcKDJ(list);
}

void TZDataUtil::calcMA(QList<KLineInfo>& list)
{
    if (list.isEmpty())
        return;
    KLineInfo* bars = list.data();
    double sum5 = 0;
    double sum10 = 0;
    double sum20 = 0;
    double sum30 = 0;
    // The running sum is kept between calls, so each bar must be passed once and in ascending
    // order. For n = 5, bar 4 gives the first average and bar 5 drops bar 0 from the sum; earlier
    // bars get 0.
    const auto average = [bars](double& sum, qsizetype i, int n) {
        sum += bars[i].close;
        if (i >= n)
            sum -= bars[i - n].close;
        return i < n - 1 ? 0.0 : sum / n;
    };
    for (qsizetype i = 0; i < list.size(); ++i) {
        bars[i].ma5 = average(sum5, i, 5);
        bars[i].ma10 = average(sum10, i, 10);
        bars[i].ma20 = average(sum20, i, 20);
        bars[i].ma30 = average(sum30, i, 30);
    }
}

void TZDataUtil::calcBOLL(QList<KLineInfo>& list)
{
    if (list.isEmpty())
        return;
    KLineInfo* bars = list.data();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Bar 19 is the first with 20 closes behind its ma20.
        if (i < 19) {
            bars[i].bollUpper = bars[i].bollMid = bars[i].bollLower = 0;
            continue;
        }
        // Deviations are taken about this bar's average, over 20 bars, as a sample deviation.
        const double mid = bars[i].ma20;
        double squares = 0;
        for (qsizetype k = i - 19; k <= i; ++k)
            squares += (bars[k].close - mid) * (bars[k].close - mid);
        const double deviation = std::sqrt(squares / 19);
        bars[i].bollMid = mid;
        bars[i].bollUpper = mid + 2 * deviation;
        bars[i].bollLower = mid - 2 * deviation;
    }
}

void TZDataUtil::calcMACD(QList<KLineInfo>& list)
{
    if (list.isEmpty())
        return;
    KLineInfo* bars = list.data();
    // Starting both averages at the first close makes dif, dea and macd 0 on bar 0.
    double ema12 = bars[0].close;
    double ema26 = bars[0].close;
    double dea = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const double close = bars[i].close;
        if (i > 0) {
            // The newest close weighs 2 / (n + 1). Closes of 100 and 103.51 give 100.54 and
            // 100.26, so dif is 0.28, dea 0.056 and macd 0.448.
            ema12 = ema12 * 11 / 13 + close * 2 / 13;
            ema26 = ema26 * 25 / 27 + close * 2 / 27;
        }
        const double dif = ema12 - ema26;
        dea = dea * 8 / 10 + dif * 2 / 10;
        bars[i].dif = dif;
        bars[i].dea = dea;
        bars[i].macd = (dif - dea) * 2;
    }
}

void TZDataUtil::calcRSI(QList<KLineInfo>& list)
{
    // Bars 0 to 22 show 0, though their changes already feed the averages.
    tz_chart_indicators::smoothedRsi(list, 24, 23, [](const KLineInfo& bar) { return bar.close; });
}

void TZDataUtil::calcKDJ(QList<KLineInfo>& list)
{
    if (list.isEmpty())
        return;
    KLineInfo* bars = list.data();
    double k = 50;
    double d = 50;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) {
            double highest = bars[i].high;
            double lowest = bars[i].low;
            // The window is this bar and up to 13 before it, fewer near the start of the list.
            for (qsizetype w = std::max<qsizetype>(0, i - 13); w < i; ++w) {
                highest = std::max(highest, bars[w].high);
                lowest = std::min(lowest, bars[w].low);
            }
            double rsv = 100 * (bars[i].close - lowest) / (highest - lowest);
            // A window without range gives 0 / 0; a close outside it an endless value.
            if (!std::isfinite(rsv))
                rsv = 0;
            // k feeds every later bar, so a NaN let in here would never leave. From 50 and 50, an
            // rsv of 80 gives k 60, d 53.33 and j 73.33.
            k = (rsv + 2 * k) / 3;
            d = (k + 2 * d) / 3;
        }
        // Smoothing runs from bar 1; only the stored values are held at 0 until k reaches bar 13,
        // and d and j bar 15.
        bars[i].k = i < 13 ? 0 : k;
        bars[i].d = i < 15 ? 0 : d;
        bars[i].j = i < 15 ? 0 : 3 * k - 2 * d;
    }
}

void TZDataUtil::calcMinuteRSI(QList<MinuteInfo>& list)
{
    // The first value shown is at index 7, after seven changes.
    tz_chart_indicators::smoothedRsi(list, 7, 7, [](const MinuteInfo& point) { return point.price; });
}
