// Indicator behaviour the golden series do not show on their own.
#include <gtest/gtest.h>

#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace indicators_test {
QList<KLineInfo> barsOf(std::initializer_list<double> closes)
{
    QList<KLineInfo> bars;
    for (double close : closes) {
        KLineInfo bar;
        bar.close = close;
        bar.high = close + 0.5;
        bar.low = close - 0.5;
        bars.append(bar);
    }
    return bars;
}
}  // namespace indicators_test
}  // namespace

TEST(Indicators, ShortListsAndEmptyLists)
{
    QList<KLineInfo> empty;
    TZDataUtil::calculate(empty);
    QList<MinuteInfo> noPoints;
    TZDataUtil::calcMinuteRSI(noPoints);
    EXPECT_TRUE(empty.isEmpty());

    QList<KLineInfo> four = indicators_test::barsOf({1, 2, 3, 4});
    TZDataUtil::calculate(four);
    for (const KLineInfo& bar : four)
        EXPECT_EQ(bar.ma5, 0.0);
    QList<KLineInfo> five = indicators_test::barsOf({1, 2, 3, 4, 6});
    TZDataUtil::calculate(five);
    EXPECT_EQ(five[3].ma5, 0.0);
    EXPECT_DOUBLE_EQ(five[4].ma5, 3.2);
}

// Each live quote recomputes the whole list: a second run changes nothing, and a changed last bar
// changes only the values of that bar.
TEST(Indicators, RecomputingIsStable)
{
    QList<KLineInfo> bars;
    for (int i = 0; i < 40; ++i)
        bars.append(indicators_test::barsOf({10 + (i % 7) * 0.3 - (i % 3) * 0.2}).first());
    TZDataUtil::calculate(bars);
    const QList<KLineInfo> first = bars;
    TZDataUtil::calculate(bars);
    bars.last().close += 1;
    bars.last().high += 1;
    TZDataUtil::calculate(bars);
    const auto fields = [](const KLineInfo& b) {
        return std::vector<double>{b.ma5, b.ma10, b.ma20, b.ma30, b.dif, b.dea, b.macd, b.bollUpper, b.bollMid, b.bollLower, b.rsi, b.k, b.d, b.j};
    };
    for (qsizetype i = 0; i + 1 < bars.size(); ++i)
        EXPECT_EQ(fields(bars[i]), fields(first[i])) << i;
    EXPECT_NE(fields(bars.last()), fields(first.last()));
}
