// The program's clock: the computer's until a server's Date is heard, then the servers' time
// carried on by the steady clock. Dates narrow a window the time lies in and never step it back by
// their rounding; stamps never set it, one of another day only asks again; days turn as time
// passes.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include "common/market_clock.h"
#include "support/held_market_clock.h"
#include "support/test_support.h"
#include "utils/common/trading_day.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace market_clock_test {

const QTimeZone& hongKong()
{
    return TradingDay::zone(TradingDay::Market::HongKong);
}

QString shown(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, hongKong()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

qint64 millisOf(const QString& text)
{
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(read.date(), read.time(), hongKong()).toMSecsSinceEpoch();
}

// One step: time passes on the computer's clocks, then a server's Date (with its request's round
// trip) or a stamp (a quote's, or an order push's) comes; the clock then reads `now`, has told
// `day` (empty: none) and has asked the servers `asks` times in all.
struct Step {
    QString what;
    qint64 elapsedMs = 0;
    QString date;  // "yyyy-MM-dd HH:mm:ss", Hong Kong time
    qint64 roundTripMs = 0;
    QString stamp;
    QString now;  // "yyyy-MM-dd HH:mm:ss.zzz"
    QString day;
    int asks = 0;
    bool orderPush = false;
};

void run(HeldMarketClock& held, const QList<Step>& steps)
{
    int asks = 0;
    held.clock().setAsk([&asks] { ++asks; });
    held.clock().listen();
    QList<QDate> told;
    const EventSubscription days =
        subscribe<EventAccountDay>(&held.clock(), [&](const EventAccountDay& e) { told.append(e.day); });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what.toStdString());
        told.clear();
        held.advance(s.elapsedMs);
        if (!s.date.isEmpty()) {
            held.clock().hearDate(millisOf(s.date), s.roundTripMs);
        } else if (s.orderPush) {
            publish(EventServerStamp{s.stamp});
        } else if (!s.stamp.isEmpty()) {
            EventMarket quote;
            quote.quote.set_tapidtstamp(s.stamp.toStdString());
            publish(quote);
        }
        drainEvents();
        EXPECT_EQ(shown(MarketClock::nowMillis()), s.now);
        const QList<QDate> expectedDays =
            s.day.isEmpty() ? QList<QDate>{} : QList<QDate>{QDate::fromString(s.day, Qt::ISODate)};
        EXPECT_EQ(told, expectedDays);
        EXPECT_EQ(asks, s.asks);
    }
}

}  // namespace market_clock_test
}  // namespace

TEST(MarketClockTest, FollowsTheServersDatesFromTheFirstReply)
{
    HeldMarketClock held(QDate(2026, 12, 11), QTime(10, 29));
    EXPECT_FALSE(MarketClock::hasServerTime());
    market_clock_test::run(held, {
        {"the computer's clock until a server speaks", 0, "", 0, "", "2026-12-11 10:29:00.000", ""},
        {"a stamp before any Date changes nothing", 0, "", 0, "20261211103000", "2026-12-11 10:29:00.000", ""},
        // Written between the request and now, up to a second past its whole second: 10:30:00.000
        // to 10:30:01.200 now; the middle is taken.
        {"the login's Date, 200 ms round trip", 2000, "2026-12-11 10:30:00", 200, "", "2026-12-11 10:30:00.600",
         "2026-12-11"},
        {"carried on by the steady clock", 1500, "", 0, "", "2026-12-11 10:30:02.100", ""},
        // It says 10:30:01.500 to 10:30:02.000 now: the clock is 100 ms ahead and stays.
        {"a Date a second behind the clock is its rounding", 0, "2026-12-11 10:30:01", 0, "",
         "2026-12-11 10:30:02.100", ""},
        // 10:30:04.000 to 10:30:05.200 now: past the clock, which goes there at once.
        {"a Date past the clock's time moves it on", 1000, "2026-12-11 10:30:04", 200, "",
         "2026-12-11 10:30:04.600", ""},
        {"the server's clock set back three seconds", 0, "2026-12-11 10:30:01", 0, "", "2026-12-11 10:30:01.500",
         ""},
    });
    EXPECT_TRUE(MarketClock::hasServerTime());
    EXPECT_EQ(MarketClock::calendarDay(), QDate(2026, 12, 11));
    EXPECT_EQ(MarketClock::hongKongNow(), QDateTime(QDate(2026, 12, 11), QTime(10, 30, 1, 500)));
    // Friday morning in Hong Kong is Thursday evening's session in New York.
    EXPECT_EQ(MarketClock::tradingDay(TradingDay::Market::UnitedStates), QDate(2026, 12, 10));
    EXPECT_EQ(MarketClock::accountDayAt(MarketClock::steadyMillis() - 1000), QDate(2026, 12, 11));

    MarketClock::install(nullptr);
    EXPECT_FALSE(MarketClock::hasServerTime());
    EXPECT_EQ(MarketClock::accountDayAt(0), std::nullopt);
    // Without an installed clock the computer's answers, on Hong Kong's clock whatever the
    // computer's zone (Hong Kong keeps UTC+8 all year).
    const auto wall = [](const QDateTime& utc) { return QDateTime(utc.date(), utc.time()); };
    const QDateTime before = wall(QDateTime::currentDateTimeUtc().addSecs(8 * 3600));
    const QDateTime now = MarketClock::hongKongNow();
    const QDateTime after = wall(QDateTime::currentDateTimeUtc().addSecs(8 * 3600));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
}

// A Monday before the open, the servers' clock a few days back from the computer's: the Dates set
// it, the accounts' day turns at 09:30 by that clock (not when a trading server's stamps, minutes
// fast, say so), and no stamp moves it: not a drift or a ratchet of ever later stamps, a day
// ahead and back, a quiet stock's old one, nor 2099. A stamp of another day, or one more than five
// minutes ahead, asks the servers once a minute at most; the servers' clock jumping to Wednesday and back is followed, each day told.
TEST(MarketClockTest, DaysTurnByTheServersClockAndStampsOnlyAsk)
{
    HeldMarketClock held(QDate(2026, 12, 10), QTime(20, 0));
    QList<market_clock_test::Step> steps{
        {"the login's Date: Monday before the open is still Friday's day", 0, "2026-12-07 09:26:00", 0, "",
         "2026-12-07 09:26:00.500", "2026-12-04"},
        {"the trading server, three minutes fast, pushes 09:29:30", 1000, "", 0, "2026-12-07 09:29:30",
         "2026-12-07 09:26:01.500", "", 0, true},
        {"and 09:30:10: another day, so it asks", 1000, "", 0, "2026-12-07 09:30:10", "2026-12-07 09:26:02.500", "",
         1, true},
        {"the Date that answers still says 09:26", 10, "2026-12-07 09:26:02", 10, "", "2026-12-07 09:26:02.510", "", 1},
        {"a quote of the next weekday within the minute asks nothing", 1000, "", 0, "20261208093000",
         "2026-12-07 09:26:03.510", "", 1},
    };
    // Stamps stepping ahead by 4 min 50 s at a time, then a minute a second: never believed.
    qint64 carried = 3510;
    QDateTime stamp(QDate(2026, 12, 7), QTime(9, 26, 3), market_clock_test::hongKong());
    for (int i = 0; i < 12; ++i) {
        stamp = stamp.addSecs(i < 6 ? 290 : 60);
        carried += 1000;
        steps.append({QStringLiteral("a stamp ratcheting on, %1").arg(i), 1000, "", 0,
                      stamp.toString(QStringLiteral("yyyyMMddHHmmss")),
                      market_clock_test::shown(market_clock_test::millisOf("2026-12-07 09:26:00") + carried), "", 1});
    }
    steps += QList<market_clock_test::Step>{
        {"a minute on, a quiet stock's Thursday stamp asks again", 60000, "", 0, "20261203155959",
         "2026-12-07 09:27:15.510", "", 2},
        {"2099 within that minute asks nothing", 1000, "", 0, "20991207093000", "2026-12-07 09:27:16.510", "", 2},
        {"time passing to 09:29:59.999 tells nothing", 163489, "", 0, "", "2026-12-07 09:29:59.999", "", 2},
        {"09:30 by the servers' clock turns the accounts' day", 1, "", 0, "", "2026-12-07 09:30:00.000",
         "2026-12-07", 2},
        {"a Monday stamp asks nothing", 1000, "", 0, "20261207093001", "2026-12-07 09:30:01.000", "", 2},
        {"five minutes ahead asks nothing", 1000, "", 0, "20261207093502", "2026-12-07 09:30:02.000", "", 2},
        {"a Monday stamp more than five minutes ahead asks, moving nothing", 1000, "", 0, "20261207094000",
         "2026-12-07 09:30:03.000", "", 3},
        // The demo market jumps over Tuesday to Wednesday 10:30, then back to Monday afternoon.
        {"the servers' clock jumps to Wednesday", 1000, "2026-12-09 10:30:00", 0, "", "2026-12-09 10:30:00.500",
         "2026-12-09", 3},
        {"its next Date tells nothing more", 1000, "2026-12-09 10:30:01", 0, "", "2026-12-09 10:30:01.500", "", 3},
        {"set back to Monday 14:00", 1000, "2026-12-07 14:00:00", 0, "", "2026-12-07 14:00:00.500", "2026-12-07",
         3},
    };
    market_clock_test::run(held, steps);
}
