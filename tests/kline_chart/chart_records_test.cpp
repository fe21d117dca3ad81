// Chart records, the candle colour rule and the parsers' failure handling.
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "chart_test_support.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"
#include "support/test_support.h"

namespace {
namespace chart_records_test {
// A fixed offset of minus 18000 seconds without summer time, unlike the named zone
// America/New_York used further down.
const QTimeZone kNewYork(-5 * 3600);
}  // namespace chart_records_test
}  // namespace

// A const object without an initialiser compiles only if its type has a constructor of its own or
// gives its members defaults, so these declarations also guard against members left uninitialised.
TEST(ChartRecords, NewRecordsAreEmpty)
{
    const KLineInfo bar;
    EXPECT_EQ(bar.time, 0);
    EXPECT_TRUE(bar.date.isEmpty());
    for (double v : {bar.close, bar.high, bar.low, bar.open, bar.ma5, bar.ma10, bar.ma20, bar.ma30, bar.dif, bar.dea,
                      bar.macd, bar.bollUpper, bar.bollMid, bar.bollLower, bar.rsi, bar.k, bar.d, bar.j})
        EXPECT_EQ(v, 0.0);
    const MinuteInfo point;
    EXPECT_TRUE(point.date.isEmpty());
    EXPECT_EQ(point.time + point.volume, 0);
    EXPECT_EQ(point.price + point.averagePrice + point.change + point.changePercent + point.rsi, 0.0);
    const MinuteChartParamInfo minute;
    EXPECT_FALSE(minute.preClose.has_value());
    EXPECT_FALSE(minute.map.has_value());
    EXPECT_EQ(minute.decimals, 2);
    const KLineChartParamInfo kline;
    EXPECT_EQ(kline.decimals, 2);
    EXPECT_EQ(kline.chartType, 1);
}

// Close against open decides first, and only when they are equal does the previous bar's close
// count. With {11, 10, 10} the bar is flat and 10 is below 11, which gives dnColor. With {15, 11,
// 12} the bar rose, so it has upColor although 12 is below 15.
TEST(ChartRecords, CandleColourRule)
{
    struct Case {
        double previousClose;  // < 0: the bar is the first one
        double open;
        double close;
        QRgb colour;
    };
    const Case cases[] = {
        {-1, 10, 9, TZChartConfig::dnColor},
        {-1, 9, 10, TZChartConfig::upColor},
        {-1, 10, 10, TZChartConfig::upColor},  // a first bar is compared with 0
        {10, 10, 10, TZChartConfig::pColor},
        {9, 10, 10, TZChartConfig::upColor},  // flat bar above the previous close
        {11, 10, 10, TZChartConfig::dnColor},
        {5, 12, 11, TZChartConfig::dnColor},  // open against close decides first
        {15, 11, 12, TZChartConfig::upColor},
    };
    for (const Case& c : cases) {
        QList<KLineInfo> list;
        // A negative value adds no previous bar, so the bar under test sits at index 0, otherwise
        // at index 1.
        if (c.previousClose >= 0) {
            KLineInfo previous;
            previous.close = c.previousClose;
            list.append(previous);
        }
        KLineInfo bar;
        bar.open = c.open;
        bar.close = c.close;
        list.append(bar);
        EXPECT_EQ(TZDataUtil::getKLineUpDownColor(list.size() - 1, list), c.colour)
            << c.previousClose << " " << c.open << " " << c.close;
    }
}

TEST(KLineParser, ReadsTheDateTimeInTheGivenZone)
{
    const QString record = QStringLiteral("10.5|10.9|0|10.1|10.2|500|20240105093100");
    // The digits carry no zone, so the same record must give a different instant in each: 09:31 in
    // kNewYork is 14:31 UTC. The date text stays as it was received.
    for (const QTimeZone& zone : {kHongKongZone, chart_records_test::kNewYork}) {
        const std::optional<KLineInfo> bar = TZDataUtil::parseKLineStr(record, zone);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->time, localMs(zone, QTime(9, 31)));
        EXPECT_EQ(bar->date, QStringLiteral("20240105093100"));
    }
    // In order: no time field, a time of 13 digits instead of 14, hour 25, an empty record, and a
    // time written with separators. Each must give no value rather than a partly filled bar.
    for (const char* bad : {"10.5|10.9|0|10.1|10.2|500", "10.5|10.9|0|10.1|10.2|500|2024010509310",
                            "10.5|10.9|0|10.1|10.2|500|20240105253100", "", "10.5|10.9|0|10.1|10.2|500|2024-01-05 09:31"})
        EXPECT_FALSE(TZDataUtil::parseKLineStr(QString::fromLatin1(bad), kHongKongZone)) << bad;
}

// Record times are worked out by date arithmetic and the zone's offset between its transitions:
// across summer-time changes, skipped and doubled hours, a skipped day and half-hour shifts they
// must be what QDateTime makes of them, in whatever order the records come.
TEST(KLineParser, TimesAcrossZoneTransitionsAreThoseOfTheZone)
{
    QStringList records;
    const QDateTime start(QDate(2010, 12, 20), QTime(0, 0), QTimeZone::utc());
    // The step is 2233 seconds, shorter than an hour, so every skipped or doubled hour in the two
    // years gets at least one record. The digits are generated in UTC, which has no gaps, and are
    // then read as local time in each zone.
    for (qint64 s = 0; s < 2 * 366 * 86400; s += 37 * 60 + 13)
        records.append(QStringLiteral("1|2|0|3|4|5|") + start.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss")));
    // The fixed seed makes a failure repeatable. Shuffled records jump between seasons from one to
    // the next, so an offset wrongly carried over from the record before would show.
    std::mt19937 rng(3);
    QStringList shuffled = records;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (const char* name : {"Europe/London", "America/New_York", "Australia/Lord_Howe", "Pacific/Apia", "Asia/Hong_Kong"}) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        for (const QStringList* list : {&records, &shuffled}) {
            QList<qint64> expected;
            // Walks backwards because parseKLineList returns the bars in the reverse order of its
            // input. It reverses and does not sort, which the shuffled list shows.
            for (auto it = list->crbegin(); it != list->crend(); ++it) {
                // The prefix "1|2|0|3|4|5|" is 12 characters long, so the date is at 12 to 19 and
                // the time at 20 to 25.
                const QDateTime local(QDate::fromString(it->sliced(12, 8), QStringLiteral("yyyyMMdd")),
                                      QTime::fromString(it->sliced(20, 6), QStringLiteral("HHmmss")), zone);
                // A local time that Qt calls invalid in this zone is expected to be dropped by the
                // parser too. If the two disagreed, the sizes compared below would differ.
                if (local.isValid())
                    expected.append(local.toMSecsSinceEpoch());
            }
            ConsoleCapture quiet;
            const QList<KLineInfo> bars = TZDataUtil::parseKLineList(*list, zone);
            ASSERT_EQ(bars.size(), expected.size()) << name;
            qsizetype wrong = 0;
            for (qsizetype i = 0; i < bars.size(); ++i) {
                // The counter grows only on a mismatch, and only the first one is printed. A wrong
                // offset could otherwise report thousands of lines for one cause.
                if (bars[i].time != expected[i] && wrong++ == 0)
                    ADD_FAILURE() << name << " " << bars[i].date.toStdString() << ": " << bars[i].time << " against " << expected[i];
            }
            EXPECT_EQ(wrong, 0) << name;
        }
    }
}

// One bad record used to fail the whole reply and blank the chart.
TEST(KLineParser, SkipsAnUnreadableRecordAndLogsOnce)
{
    ConsoleCapture console;
    // Two of the four records are unreadable: "bad" has a single field, and the third has only
    // four digits for its time. The readable ones come newest first, and the result is oldest
    // first, so the close of 9 from 09:31 leads.
    const QList<KLineInfo> bars = TZDataUtil::parseKLineList(
        {QStringLiteral("11|11|0|11|11|3|20240105093300"), QStringLiteral("bad"), QStringLiteral("10|10|0|10|10|2|2024"),
         QStringLiteral("9|9|0|9|9|1|20240105093100")},
        kHongKongZone);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].close, 9);
    EXPECT_EQ(bars[1].close, 11);
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines().first().contains(QStringLiteral("skipped 2"))) << console.all().toStdString();

    TZDataUtil::parseKLineList({QStringLiteral("9|9|0|9|9|1|20240105093100")}, kHongKongZone);
    // The capture still holds the line from the first call, so a count of 1 means that a list
    // without bad records logs nothing.
    EXPECT_EQ(console.lines().size(), 1);
}

TEST(MinuteParser, SkipsAnUnreadableRecordAndLogsOnce)
{
    ConsoleCapture console;
    // Records are joined by "+", and the first has one more leading field than the rest. The times
    // "2024" and "x" are unreadable, so the points of 09:31 and 09:34 remain. They keep their
    // input order, unlike the bars of parseKLineList.
    const MinuteChartParamInfo info = TZDataUtil::parseMinuteStr(
        QStringLiteral("10|10|10.1|5|20240105093100+10|10.2|5|2024+10|10.3|5|x+10|10.4|5|20240105093400"), kHongKongZone);
    ASSERT_EQ(info.list.size(), 2);
    EXPECT_EQ(info.list[1].price, 10.4);
    EXPECT_EQ(console.lines().size(), 1);
}

// Without a previous close the change used to equal the price and the percentage was endless.
TEST(MinuteParser, NoPreviousCloseGivesNoChange)
{
    // The two texts lack a previous close in different ways: the first has a leading record cut
    // off after two fields, the second gives it as 0.
    for (const char* text : {"10|10.02+10.01|10.05|100|20240105093100", "0|10|10.05|100|20240105093100+10|10.1|1|20240105093200"}) {
        const MinuteChartParamInfo info = TZDataUtil::parseMinuteStr(QString::fromLatin1(text), kHongKongZone);
        // An empty list would skip the loop below and let the test pass without checking a single
        // point.
        ASSERT_FALSE(info.list.isEmpty()) << text;
        for (const MinuteInfo& point : info.list) {
            EXPECT_EQ(point.change, 0.0) << text;
            EXPECT_EQ(point.changePercent, 0.0) << text;
        }
    }
}
