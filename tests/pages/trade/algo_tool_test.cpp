// The time and slice rules of algorithmic orders, on a fixed clock.
#include <gtest/gtest.h>

#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/manager/buy_tool.h"

namespace {
namespace algo_tool_test {
// Checks the pure time and quantity rules of algorithmic orders with tables of cases, each row
// giving the input and the expected result. The current time is passed in as an argument, so
// nothing depends on the real clock and all rows share one fixed day. The tests go from the window
// a form proposes, through the trading time within a window and the size of one slice, to the
// refusal a buy form gives. In the tables type 3 follows the A-share hours with their lunch break,
// while types 1 and 2 run through midday.
const QDate kDay(2026, 12, 14);

// Seconds and milliseconds default to zero; rows give them where rounding or cutting to the minute
// matters.
QDateTime at(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(kDay, QTime(h, m, s, ms));
}

// Gives the time in the text form the order fields carry, made by AlgoTool itself so that the
// rules read back their own format.
QString text(int h, int m)
{
    return AlgoTool::dateString(at(h, m));
}
}  // namespace algo_tool_test
}  // namespace

TEST(AlgoTool, DefaultWindowByMarketAndTimeOfDay)
{
    // Before the open the start is one minute after it, 09:31 or 09:01. Afterwards it is the
    // clock's minute plus three: 10:58:40 gives 11:01. At 09:29:59.500 the open counts as reached,
    // but the minute is still 29, so the result is 09:32. For type 3, times from 11:30 up to 13:00
    // give 13:01, and 11:29:59.700 already belongs there.
    struct Case {
        qint64 type;
        QDateTime now;
        const char* start;
        const char* end;
    } cases[] = {
        {3, algo_tool_test::at(8, 0), "09:31", "14:55"},
        {3, algo_tool_test::at(9, 29, 59, 500), "09:32", "14:55"},  // half a second before counts as at
        {3, algo_tool_test::at(10, 58, 40), "11:01", "14:55"},      // the minute carries into the hour
        {3, algo_tool_test::at(11, 28, 10), "11:31", "14:55"},
        {3, algo_tool_test::at(11, 29, 59, 700), "13:01", "14:55"},
        {3, algo_tool_test::at(12, 59), "13:01", "14:55"},
        {3, algo_tool_test::at(13, 0), "13:03", "14:55"},
        {3, algo_tool_test::at(14, 53), "14:56", "14:55"},
        {3, algo_tool_test::at(14, 55), "14:55", "14:55"},
        {1, algo_tool_test::at(8, 59, 59, 500), "09:02", "15:55"},
        {1, algo_tool_test::at(8, 0), "09:01", "15:55"},
        {1, algo_tool_test::at(12, 10), "12:13", "15:55"},  // no lunch rule
        {2, algo_tool_test::at(15, 55), "15:55", "15:55"},
    };
    for (const Case& c : cases) {
        const QStringList window = AlgoTool::onInitTimeArea(c.type, c.now);
        // Has to hold before the two entries are read by index, so it ends the test instead of
        // noting a failure.
        ASSERT_EQ(window.size(), 2);
        EXPECT_EQ(AlgoTool::formatTime(window[0]), QString::fromLatin1(c.start)) << c.now.toString().toStdString();
        EXPECT_EQ(AlgoTool::formatTime(window[1]), QString::fromLatin1(c.end)) << c.now.toString().toStdString();
        // formatTime drops the day, so the date part of the start is checked on its own.
        EXPECT_TRUE(window[0].startsWith(QStringLiteral("2026-12-14 ")));
    }
}

TEST(AlgoTool, ContinuousAuctionLeavesTheLunchBreakOut)
{
    // The break runs from 11:30 to 13:00. From 11:00 to 13:30 that leaves 30 + 30 minutes, 3600
    // seconds; from 11:31 to 14:55 only the afternoon counts, 115 minutes or 6900 seconds. Cutting
    // to the minute turns 10:00:45 to 10:01:10 into 60 seconds, though just 25 lie between them.
    struct Case {
        QDateTime start;
        QDateTime end;
        qint64 seconds;
        bool canContinue;
    } cases[] = {
        {algo_tool_test::at(11, 30), algo_tool_test::at(13, 0), 0, false},
        {algo_tool_test::at(11, 29), algo_tool_test::at(13, 0), 60, true},
        {algo_tool_test::at(11, 40), algo_tool_test::at(12, 50), 0, false},
        {algo_tool_test::at(13, 0), algo_tool_test::at(13, 1), 60, true},
        {algo_tool_test::at(10, 0), algo_tool_test::at(9, 50), -600, true},
        {algo_tool_test::at(11, 31), algo_tool_test::at(14, 55), 6900, true},
        {algo_tool_test::at(11, 0), algo_tool_test::at(13, 30), 3600, true},
        {algo_tool_test::at(10, 0), algo_tool_test::at(11, 45), 5400, true},
        {algo_tool_test::at(14, 55), algo_tool_test::at(14, 55), 0, false},
        {algo_tool_test::at(10, 0, 45), algo_tool_test::at(10, 1, 10), 60, true},  // both cut to the minute
    };
    for (const Case& c : cases) {
        // Both functions take the end before the start; swapped arguments would turn the sign of
        // the result.
        EXPECT_EQ(AlgoTool::continuousSeconds(c.end, c.start), c.seconds) << c.start.toString().toStdString();
        // A zero length is refused but a negative one passes, as 10:00 to 09:50 shows, so a
        // reversed window needs the separate check the buy form makes.
        EXPECT_EQ(AlgoTool::canContinueOrder(c.end, c.start), c.canContinue) << c.start.toString().toStdString();
    }
}

TEST(AlgoTool, OneSliceStaysWithinTheLimit)
{
    // Each of these sets just the fields its rows need and leaves the others at their defaults.
    // Limits and intervals are texts, which is why an unreadable one can occur.
    AlgoTimeInfo unreadable;
    unreadable.twapNumLimit = QStringLiteral("lots");
    AlgoTimeInfo zeroInterval;
    zeroInterval.twaptime = QStringLiteral("0");
    AlgoTimeInfo configured;
    configured.vwapNumLimit = QStringLiteral("1000");
    configured.vwaptime = QStringLiteral("60");
    // Without settings a slice holds 30000 shares and comes every 20 seconds: ten minutes make 30
    // slices, 900000 shares. From 11:00 to 13:30 type 3 counts 3600 seconds, 180 slices or 5400000
    // shares; type 1 counts 9000 seconds, 450 slices or 13500000. The configured VWAP gives 10
    // slices of 1000. A Trigger order is held to 300000 whatever its window, even a reversed one.
    struct Case {
        const char* name;
        std::optional<AlgoTimeInfo> limits;
        QString start;
        QString end;
        qint64 type;
        qint64 quantity;
        int kind;
        bool passes;
    } cases[] = {
        {"30 slices of 30000", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 3, 900000, 1, true},
        {"one share more", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 3, 900001, 1, false},
        {"lunch taken out", std::nullopt, algo_tool_test::text(11, 0), algo_tool_test::text(13, 30), 3, 5400000, 1, true},
        {"lunch taken out, one more", std::nullopt, algo_tool_test::text(11, 0), algo_tool_test::text(13, 30), 3, 5400001, 1, false},
        {"Hong Kong counts the lunch", std::nullopt, algo_tool_test::text(11, 0), algo_tool_test::text(13, 30), 1, 13500000, 1, true},
        {"Hong Kong, one more", std::nullopt, algo_tool_test::text(11, 0), algo_tool_test::text(13, 30), 1, 13500001, 1, false},
        {"trigger at its limit", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(9, 0), 3, 300000, 3, true},
        {"trigger above it", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(10, 30), 1, 300001, 3, false},
        {"empty window", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(10, 0), 1, 99999999, 1, true},
        {"reversed window", std::nullopt, algo_tool_test::text(10, 0), algo_tool_test::text(9, 0), 1, 99999999, 2, true},
        {"unreadable limit takes the default", unreadable, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 3, 900001, 1, false},
        {"interval 0 passes", zeroInterval, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 3, 99999999, 1, true},
        {"configured VWAP", configured, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 1, 10000, 2, true},
        {"configured VWAP, one more", configured, algo_tool_test::text(10, 0), algo_tool_test::text(10, 10), 1, 10001, 2, false},
    };
    // The name is printed on failure, since several rows differ by a single share.
    for (const Case& c : cases)
        EXPECT_EQ(AlgoTool::getTWapSubOrdersNum(c.limits, c.end, c.start, c.type, c.quantity, c.kind), c.passes) << c.name;
}

TEST(AlgoTool, WindowCheckOfTheBuyForm)
{
    // The half minute matters: a start of 09:45 is no longer ahead of 09:45:30 and is refused,
    // while 09:46 is accepted.
    const QDateTime now = algo_tool_test::at(9, 45, 30);
    // The expected key also fixes the order of the checks. A start at 09:20 is both before the
    // open and before the clock, yet the answer names the open. The window from 11:35 to 12:50 is
    // refused for type 3, having no trading time in it, and accepted for type 1. A start that
    // cannot be read gets the same answer as an end before the start.
    struct Case {
        const char* name;
        int kind;
        QString trigger;
        QString start;
        QString end;
        qint64 type;
        QString key;
    } cases[] = {
        {"trigger without its price", 3, "", algo_tool_test::text(10, 0), algo_tool_test::text(10, 30), 3, "请输入触发价"},
        {"A-share before the open", 1, "", algo_tool_test::text(9, 20), algo_tool_test::text(10, 0), 3, "开始时间不能早于连续竞价开盘时间！"},
        {"A-share ending at 14:56", 1, "", algo_tool_test::text(14, 50), algo_tool_test::text(14, 56), 3, "结束时间最迟为收盘前5分钟！"},
        {"A-share inside the lunch", 1, "", algo_tool_test::text(11, 35), algo_tool_test::text(12, 50), 3, "所选时间段连续竞价时长不能少于1分钟！"},
        {"A-share, start this minute", 1, "", algo_tool_test::text(9, 45), algo_tool_test::text(10, 0), 3, "开始时间须晚于当前时间！"},
        {"A-share, end before start", 2, "", algo_tool_test::text(10, 30), algo_tool_test::text(10, 0), 3, "结束时间不能比开始时间早!"},
        {"A-share accepted", 1, "", algo_tool_test::text(9, 46), algo_tool_test::text(14, 55), 3, ""},
        {"Hong Kong before nine", 1, "", algo_tool_test::text(8, 59), algo_tool_test::text(10, 0), 1, "开始时间不能早于连续竞价开盘时间！"},
        {"Hong Kong ending at 15:56", 1, "", algo_tool_test::text(10, 0), algo_tool_test::text(15, 56), 1, "结束时间最迟为收盘前5分钟！"},
        {"Hong Kong through lunch", 3, "10.5", algo_tool_test::text(11, 35), algo_tool_test::text(12, 50), 1, ""},
        {"unreadable window", 1, "", "soon", algo_tool_test::text(10, 0), 1, "结束时间不能比开始时间早!"},
    };
    for (const Case& c : cases) {
        // The request is filled by position, so the order kind, trigger price, start, end, type
        // has to match the struct's fields; three neighbouring texts could be swapped without a
        // compile error.
        const OrderCheck result = BuyManager::buyAlgoJudge({c.kind, c.trigger, c.start, c.end, c.type}, now);
        // The refusal is read only when the check did not pass, since an accepted order need not
        // carry one.
        EXPECT_EQ(result.passes() ? QString() : result.refusal->key, c.key) << c.name;
    }
}
