// Which day a moment counts to at each market, on the markets' own clocks.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include "utils/common/trading_day.h"

namespace {
namespace trading_day_test {

// Turns a Hong Kong wall-clock time into milliseconds since the epoch, so the tables below can be
// written in one clock for all markets. For example, 22:30 on 14 December is 14:30 UTC, which is
// 09:30 in New York.
qint64 hongKong(const QDate& day, const QTime& time)
{
    return QDateTime(day, time, TradingDay::zone(TradingDay::Market::HongKong)).toMSecsSinceEpoch();
}

}  // namespace trading_day_test
}  // namespace

TEST(TradingDayTest, EachMarketCountsAMomentToItsOwnSessionDay)
{
    using M = TradingDay::Market;
    struct Case {
        // Printed when the case fails, since the dates alone do not tell which rule broke.
        const char* what;
        M market;
        QDate day;  // Hong Kong's calendar day and time of the moment
        QTime time;
        QDate expected;
    };
    // Two rules meet here: the moment is first put on the market's own calendar, then a Saturday
    // or Sunday goes back to Friday. 21 December 10:00 in Hong Kong is 21:00 on Sunday the 20th in
    // New York, hence Friday the 18th. The March rows lie on both sides of New York's clock
    // change: 12:30 in Hong Kong is 23:30 the evening before on the 6th, but 00:30 of the same
    // date on the 10th.
    const QList<Case> cases{
        {"a US open, 22:30 in Hong Kong on a winter Monday", M::UnitedStates, {2026, 12, 14}, {22, 30}, {2026, 12, 14}},
        {"past Hong Kong's midnight the US session is still Monday's", M::UnitedStates, {2026, 12, 15}, {0, 30}, {2026, 12, 14}},
        {"the US close, 05:00 in Hong Kong", M::UnitedStates, {2026, 12, 15}, {5, 0}, {2026, 12, 14}},
        {"the same Hong Kong date's evening is the next US day", M::UnitedStates, {2026, 12, 15}, {21, 0}, {2026, 12, 15}},
        {"Friday's session ends on Saturday morning in Hong Kong", M::UnitedStates, {2026, 12, 19}, {4, 59}, {2026, 12, 18}},
        {"Sunday evening in New York is still Friday's", M::UnitedStates, {2026, 12, 21}, {10, 0}, {2026, 12, 18}},
        {"summer: the US open is 21:30 in Hong Kong", M::UnitedStates, {2026, 3, 9}, {21, 30}, {2026, 3, 9}},
        {"summer: 12:30 in Hong Kong is past New York's midnight", M::UnitedStates, {2026, 3, 10}, {12, 30}, {2026, 3, 10}},
        {"winter: 12:30 in Hong Kong is before New York's midnight", M::UnitedStates, {2026, 3, 6}, {12, 30}, {2026, 3, 5}},
        {"Hong Kong's pre-open belongs to its own date", M::HongKong, {2026, 12, 14}, {9, 15}, {2026, 12, 14}},
        {"a Hong Kong Saturday is Friday's", M::HongKong, {2026, 12, 19}, {10, 0}, {2026, 12, 18}},
        {"a mainland Monday morning", M::Mainland, {2026, 12, 14}, {9, 30}, {2026, 12, 14}},
        {"a mainland Sunday is Friday's", M::Mainland, {2026, 12, 20}, {23, 59}, {2026, 12, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradingDay::of(c.market, trading_day_test::hongKong(c.day, c.time)), c.expected) << c.what;
}

// Unlike the test above, no market is passed: the account day follows one clock, whatever market a
// quote comes from.
TEST(TradingDayTest, TheAccountsTurnTheirDayAtTheOpenOfAWeekday)
{
    struct Case {
        QDate day;
        QTime time;
        QDate expected;
    };
    // The day turns at 09:30 exactly, with that minute already in the new day. Monday the 21st at
    // 09:29:59 still counts to Friday the 18th, while Monday the 14th at 09:30 counts to itself.
    // Before the open the day steps back to the previous weekday, so Tuesday 02:00 is Monday's.
    const QList<Case> cases{
        {{2026, 12, 14}, {9, 15}, {2026, 12, 11}},  // Monday before the open: Friday's, never Sunday's
        {{2026, 12, 14}, {9, 30}, {2026, 12, 14}},
        {{2026, 12, 15}, {2, 0}, {2026, 12, 14}},   // a US quote past midnight
        {{2026, 12, 18}, {23, 0}, {2026, 12, 18}},
        {{2026, 12, 19}, {10, 0}, {2026, 12, 18}},  // Saturday
        {{2026, 12, 21}, {9, 29, 59}, {2026, 12, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradingDay::accountDay(trading_day_test::hongKong(c.day, c.time)), c.expected)
            << c.day.toString(Qt::ISODate).toStdString() << " " << c.time.toString().toStdString();
    // An optional equals a plain value only when it holds one, so these lines also check that a
    // market was found. A number without a market must give an empty result, not a default market.
    EXPECT_EQ(TradingDay::ofType(1), TradingDay::Market::HongKong);
    EXPECT_EQ(TradingDay::ofType(2), TradingDay::Market::UnitedStates);
    EXPECT_EQ(TradingDay::ofType(3), TradingDay::Market::Mainland);
    EXPECT_EQ(TradingDay::ofType(0), std::nullopt);
}
