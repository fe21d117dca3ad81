// Live K-line updates recompute the last bar only and give the whole-list values to the bit.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace k_line_live_indicators_test {

// Two tests give the same bars to an incremental indicator calculation and to
// TZDataUtil::calculate, then compare fourteen figures of every bar bit by bit. The incremental
// side gets its starting list once through reset(), then the changed list through each update().
// The whole run works on a copy, so the live list keeps what earlier updates wrote and a wrong
// figure can't be covered up by the reference.
bool sameIndicators(const KLineInfo& a, const KLineInfo& b)
{
    // Bitwise equal, 0 and NaN alike.
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.ma5, b.ma5) && same(a.ma10, b.ma10) && same(a.ma20, b.ma20) && same(a.ma30, b.ma30)
           && same(a.bollUpper, b.bollUpper) && same(a.bollMid, b.bollMid) && same(a.bollLower, b.bollLower)
           && same(a.dif, b.dif) && same(a.dea, b.dea) && same(a.macd, b.macd) && same(a.rsi, b.rsi)
           && same(a.k, b.k) && same(a.d, b.d) && same(a.j, b.j);
}

// The open lies a third of the spread under the close: barAt(10, 0.3) opens at 9.9 between 9.7 and
// 10.3. A spread of 0 makes all four prices equal.
KLineInfo barAt(double close, double spread)
{
    KLineInfo bar;
    bar.open = close - spread / 3;
    bar.close = close;
    bar.high = close + spread;
    bar.low = close - spread;
    return bar;
}

}  // namespace k_line_live_indicators_test
}  // namespace

TEST(KLineLiveIndicators, QuotesOnTheLastBarMatchAWholeRun)
{
    for (qsizetype start : {0, 1, 12, 40, 300}) {
        QList<KLineInfo> live;
        quint32 seed = 5 + static_cast<quint32>(start);
        // Repeatable numbers from 0 up to but not including 1: the seed wraps at 32 bits and its
        // upper 24 bits are divided by 2^24.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<double>(seed >> 8) / double(1u << 24);
        };
        for (qsizetype i = 0; i < start; ++i)
            live.append(k_line_live_indicators_test::barAt(10 + next(), 0.2));
        KLineLiveIndicators indicators;
        indicators.reset(live);
        for (int quote = 0; quote < 200; ++quote) {
            // Mostly quotes inside the last bar, now and then a new bar; a flat stretch too.
            const double price = quote >= 80 && quote < 110 ? 10.0 : 10 + next();
            // The empty check comes first, so with start 0 the first quote appends and last() is
            // not called on an empty list.
            if (live.isEmpty() || next() < 0.2) {
                live.append(k_line_live_indicators_test::barAt(price, quote >= 80 && quote < 110 ? 0 : 0.1));
            } else {
                KLineInfo& last = live.last();
                last.close = price;
                last.high = std::max(last.high, price);
                last.low = std::min(last.low, price);
            }
            indicators.update(live);
            QList<KLineInfo> whole = live;
            TZDataUtil::calculate(whole);
            for (qsizetype i = 0; i < live.size(); ++i)
                ASSERT_TRUE(k_line_live_indicators_test::sameIndicators(live[i], whole[i])) << "start " << start << ", quote " << quote << ", bar " << i;
        }
    }
}

TEST(KLineLiveIndicators, OtherLengthsAreComputedWhole)
{
    QList<KLineInfo> list;
    for (int i = 0; i < 60; ++i)
        list.append(k_line_live_indicators_test::barAt(10 + (i % 7) * 0.1, 0.2));
    KLineLiveIndicators indicators;
    indicators.reset(list);
    // A new load of another length: everything anew, as a whole run gives it.
    list.remove(0, 25);
    list.last().close += 0.3;
    // The list now has 35 bars against the 60 given to reset().
    indicators.update(list);
    QList<KLineInfo> whole = list;
    TZDataUtil::calculate(whole);
    for (qsizetype i = 0; i < list.size(); ++i)
        EXPECT_TRUE(k_line_live_indicators_test::sameIndicators(list[i], whole[i])) << "bar " << i;
    QList<KLineInfo> empty;
    indicators.update(empty);
    EXPECT_TRUE(empty.isEmpty());
}
