// The program's clock: the computer's until a server's stamp is believed, then the newest believed
// stamp carried on by the steady clock. A stamp is believed near the time believed so far, or as
// one of a run that agrees with itself; the accounts' day is told each time the believed stamps
// reach another.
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

// "yyyyMMddHHmmss" of a Hong Kong day and time.
QString stampOf(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// One step of a run of the clock: time passes on the computer's clocks, then a stamp (if any)
// comes by a quote or an order push; the clock then reads `now` and has told `day` (empty: none).
struct Step {
    QString what;
    qint64 elapsedMs = 0;
    QString stamp;
    QString now;  // "yyyy-MM-dd HH:mm:ss[.zzz]"
    QString day;
    bool orderPush = false;
};

// Runs `steps` on `held`, which hears the bus, and checks each.
void run(HeldMarketClock& held, const QList<Step>& steps)
{
    QList<QDate> told;
    const EventSubscription days =
        subscribe<EventAccountDay>(&held.clock(), [&](const EventAccountDay& e) { told.append(e.day); });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what.toStdString());
        held.advance(s.elapsedMs);
        told.clear();
        if (s.orderPush) {
            publish(EventServerStamp{s.stamp});
        } else if (!s.stamp.isEmpty()) {
            EventMarket quote;
            quote.quote.set_tapidtstamp(s.stamp.toStdString());
            publish(quote);
        }
        drainEvents();
        const QString expectedNow = s.now.size() == 19 ? s.now + QStringLiteral(".000") : s.now;
        EXPECT_EQ(shown(MarketClock::nowMillis()), expectedNow);
        const QList<QDate> expectedDays =
            s.day.isEmpty() ? QList<QDate>{} : QList<QDate>{QDate::fromString(s.day, Qt::ISODate)};
        EXPECT_EQ(told, expectedDays);
    }
}

}  // namespace market_clock_test
}  // namespace

TEST(MarketClockTest, FollowsTheNewestStampItBelievesFromWhenItCame)
{
    HeldMarketClock held(QDate(2026, 12, 11), QTime(10, 29));
    held.clock().listen();
    EXPECT_FALSE(MarketClock::hasServerTime());
    market_clock_test::run(held, {
        {"the computer's clock until a stamp is believed", 0, "", "2026-12-11 10:29:00", ""},
        {"the computer's clock runs on", 2000, "", "2026-12-11 10:29:02", ""},
        {"a live quote's stamp near it", 0, "20261211103000", "2026-12-11 10:30:00", "2026-12-11"},
        {"carried on by the steady clock", 1500, "", "2026-12-11 10:30:01.500", ""},
        {"an older stamp does not set it back", 0, "20261211102959", "2026-12-11 10:30:01.500", ""},
        {"an unreadable stamp changes nothing", 0, "20261299103100", "2026-12-11 10:30:01.500", ""},
        {"an order push's newer stamp", 0, "2026-12-11 10:30:04", "2026-12-11 10:30:04", "", true},
        {"a quote of the same second again", 700, "20261211103000", "2026-12-11 10:30:04.700", ""},
    });
    EXPECT_TRUE(MarketClock::hasServerTime());
    EXPECT_EQ(MarketClock::calendarDay(), QDate(2026, 12, 11));
    EXPECT_EQ(MarketClock::hongKongNow(), QDateTime(QDate(2026, 12, 11), QTime(10, 30, 4, 700)));
    // Friday morning in Hong Kong is Thursday evening's session in New York.
    EXPECT_EQ(MarketClock::tradingDay(TradingDay::Market::UnitedStates), QDate(2026, 12, 10));
    EXPECT_EQ(MarketClock::accountDay(), QDate(2026, 12, 11));
    // The steady instant a second back was of the same accounts' day.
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

// A Monday morning with the computer's clock right: wild stamps change nothing, the accounts' day
// turns at the open and never on a Sunday, forty stamps a day apart tell no day, and the demo
// market's jumps (over a weekday, then back) are taken as runs, each day told once.
TEST(MarketClockTest, BelievesOnlyPlausibleStampsAndTellsEachAccountsDayOnce)
{
    HeldMarketClock held(QDate(2026, 12, 7), QTime(9, 10));
    held.clock().listen();
    QList<market_clock_test::Step> steps{
        {"a quote stamped in 2099 alone", 1000, "20991207091001", "2026-12-07 09:10:01", ""},
        {"one far in the past alone", 0, "20200102100000", "2026-12-07 09:10:01", ""},
        {"a quiet stock's last trade of Friday", 0, "20261204160000", "2026-12-07 09:10:01", ""},
        {"near the computer's clock before the open: still Friday's day, not Sunday's", 2000, "20261207091400",
         "2026-12-07 09:14:00", "2026-12-04"},
        {"a stamp at 09:15 tells nothing new", 60000, "20261207091500", "2026-12-07 09:15:00", ""},
        {"carried on to the open tells nothing", 15 * 60000, "", "2026-12-07 09:30:00", ""},
        {"the first stamp after the open: Monday's", 1000, "20261207093001", "2026-12-07 09:30:01", "2026-12-07"},
        {"a second stamp of the day", 1000, "2026-12-07 09:30:05", "2026-12-07 09:30:05", "", true},
    };
    // Forty quotes a day apart, within eight seconds.
    const QDateTime open(QDate(2026, 12, 7), QTime(9, 30, 5), market_clock_test::hongKong());
    qint64 carried = 0;
    for (int day = 1; day <= 40; ++day) {
        carried += 200;
        steps.append({QStringLiteral("a stamp %1 days on").arg(day), 200,
                      market_clock_test::stampOf(open.addDays(day).addMSecs(carried)),
                      market_clock_test::shown(open.addMSecs(carried).toMSecsSinceEpoch()), ""});
    }
    steps += QList<market_clock_test::Step>{
        {"Monday's stamps go on", 2000, "20261207093015", "2026-12-07 09:30:15", ""},
        // The demo market jumps over Tuesday to Wednesday 10:30.
        {"the jump's first stamp alone", 1000, "20261209103000", "2026-12-07 09:30:16", ""},
        {"its second", 500, "20261209103001", "2026-12-07 09:30:16.500", ""},
        {"its third, too soon after the first", 500, "20261209103002", "2026-12-07 09:30:17", ""},
        {"an older stamp of it neither counts nor breaks the run", 500, "20261209103001", "2026-12-07 09:30:17.500", ""},
        {"two seconds of agreeing stamps: Wednesday", 500, "20261209103003", "2026-12-09 10:30:03", "2026-12-09"},
        {"Wednesday's next stamp tells nothing more", 1000, "20261209103004", "2026-12-09 10:30:04", ""},
        // The demo market is set back to Monday afternoon.
        {"back to Monday: its first stamp", 1000, "20261207140000", "2026-12-09 10:30:05", ""},
        {"its second", 1000, "20261207140001", "2026-12-09 10:30:06", ""},
        {"its third: Monday again", 1000, "20261207140002", "2026-12-07 14:00:02", "2026-12-07"},
    };
    market_clock_test::run(held, steps);
}

// A demo market days back from the computer: a stamp near the computer's clock but wrong is
// believed first, and the market's own stamps take the clock back once they run on with nothing
// vouching for the wrong time; a stamp of the wrong time alone then changes nothing.
TEST(MarketClockTest, ComesBackFromAWrongTimeOnceTheTrueStampsRunOn)
{
    HeldMarketClock held(QDate(2026, 12, 17), QTime(20, 30));
    held.clock().listen();
    market_clock_test::run(held, {
        {"near the computer's clock, believed", 0, "20261217203000", "2026-12-17 20:30:00", "2026-12-17"},
        {"the market's first stamp, ten days back", 1000, "20261207103000", "2026-12-17 20:30:01", ""},
        {"a stamp that vouches for the believed time breaks the run", 0, "20261217203001", "2026-12-17 20:30:01", ""},
        {"the market's stamps run again", 1000, "20261207103001", "2026-12-17 20:30:02", ""},
        {"a second", 1000, "20261207103002", "2026-12-17 20:30:03", ""},
        {"a third, two seconds on: the market's time", 1000, "20261207103003", "2026-12-07 10:30:03", "2026-12-07"},
        {"the wrong time alone again", 1000, "20261217203005", "2026-12-07 10:30:04", ""},
    });
}
