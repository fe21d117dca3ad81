// The market's clock: the computer's until a server has spoken, then the newest stamp of a quote or
// an order push carried on by the steady clock; an older or unreadable stamp changes nothing.
#include <gtest/gtest.h>

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QList>

#include "common/market_clock.h"
#include "support/test_support.h"
#include "utils/common/quote_stamp.h"
#include "utils/common/trading_day.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace market_clock_test {

qint64 hongKong(const char* text)
{
    return QuoteStamp::toMillis(QString::fromLatin1(text), TradingDay::zone(TradingDay::Market::HongKong)).value();
}

QString shown(qint64 millis)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(millis, TradingDay::zone(TradingDay::Market::HongKong));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace market_clock_test
}  // namespace

TEST(MarketClockTest, FollowsTheNewestServerStampFromWhenItCame)
{
    using market_clock_test::hongKong;
    qint64 monotonic = 40000;
    qint64 wall = hongKong("2026-12-17 20:30:00");
    MarketClock clock([&] { return monotonic; }, [&] { return wall; });
    clock.listen();
    MarketClock::install(&clock);

    enum class Via {
        Nothing,
        Quote,
        OrderPush,
    };
    struct Step {
        const char* what;
        qint64 elapsed;  // milliseconds on both clocks before the step
        Via via;
        const char* stamp;
        const char* expected;
    };
    const Step steps[] = {
        {"the computer's clock until a server speaks", 0, Via::Nothing, "", "2026-12-17 20:30:00"},
        {"the computer's clock runs on", 2000, Via::Nothing, "", "2026-12-17 20:30:02"},
        {"a live quote's stamp", 0, Via::Quote, "20261211103000", "2026-12-11 10:30:00"},
        {"carried on by the monotonic clock", 1500, Via::Nothing, "", "2026-12-11 10:30:01.500"},
        {"an older stamp does not set it back", 0, Via::Quote, "20261211102959", "2026-12-11 10:30:01.500"},
        {"an unreadable stamp changes nothing", 0, Via::Quote, "20261299103100", "2026-12-11 10:30:01.500"},
        {"an order push's newer stamp", 0, Via::OrderPush, "2026-12-11 10:30:04", "2026-12-11 10:30:04"},
        {"a quote of the same second again", 700, Via::Quote, "20261211103000", "2026-12-11 10:30:04.700"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        monotonic += s.elapsed;
        wall += s.elapsed;
        if (s.via == Via::Quote) {
            EventMarket quote;
            quote.quote.set_tapidtstamp(s.stamp);
            publish(quote);
        } else if (s.via == Via::OrderPush) {
            publish(EventServerStamp{QString::fromLatin1(s.stamp)});
        }
        drainEvents();
        EXPECT_EQ(market_clock_test::shown(MarketClock::nowMillis()), market_clock_test::shown(hongKong(s.expected)));
    }
    MarketClock::install(nullptr);
    EXPECT_NE(MarketClock::nowMillis(), clock.millis()) << "without an installed clock the computer's answers";
    // On Hong Kong's clock whatever the computer's zone (Hong Kong keeps UTC+8 all year).
    const auto wallOf = [](const QDateTime& utc) { return QDateTime(utc.date(), utc.time()); };
    const QDateTime before = wallOf(QDateTime::currentDateTimeUtc().addSecs(8 * 3600));
    const QDateTime now = MarketClock::hongKongNow();
    const QDateTime after = wallOf(QDateTime::currentDateTimeUtc().addSecs(8 * 3600));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
}

// The market's trading day is told once per new day the servers' stamps reach: the first stamp's,
// then each later day from its Hong Kong open, whatever carries it; the computer's clock, time
// carried on past midnight, a stamp before the open, a second stamp of the day and a quiet stock's
// older stamp tell nothing.
TEST(MarketClockTest, TellsEachNewMarketDayOnceAsTheStampsReachIt)
{
    qint64 monotonic = 40000;
    qint64 wall = market_clock_test::hongKong("2026-12-17 20:30:00");
    MarketClock clock([&] { return monotonic; }, [&] { return wall; });
    clock.listen();
    QList<QDate> told;
    const EventSubscription days =
        subscribe<EventMarketDay>(&clock, [&](const EventMarketDay& e) { told.append(e.day); });

    struct Step {
        const char* what;
        qint64 elapsed;
        bool orderPush;
        const char* stamp;  // empty: none comes
        const char* expected;  // the day told, empty: none
    };
    const Step steps[] = {
        {"nothing while only the computer's clock runs", 1000, false, "", ""},
        {"the first stamp's day", 0, false, "20261211235958", "2026-12-11"},
        {"a second stamp of that day", 1000, true, "2026-12-11 23:59:59", ""},
        {"time carried on past midnight", 5000, false, "", ""},
        {"a quiet stock's older stamp after midnight", 0, false, "20261210160000", ""},
        {"a stamp of the new date before the open", 0, false, "20261212000001", ""},
        {"a stamp at the open, a little late", 0, false, "20261212093001", "2026-12-12"},
        {"an order push of the same day", 0, true, "2026-12-12 10:00:00", ""},
        {"an order push of a later day's open", 0, true, "2026-12-14 09:30:00", "2026-12-14"},
        {"a quote of the day before again", 0, false, "20261212160000", ""},
        {"a United States quote after midnight", 0, false, "20261215023000", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        monotonic += s.elapsed;
        wall += s.elapsed;
        told.clear();
        if (s.orderPush) {
            publish(EventServerStamp{QString::fromLatin1(s.stamp)});
        } else if (*s.stamp) {
            EventMarket quote;
            quote.quote.set_tapidtstamp(s.stamp);
            publish(quote);
        }
        drainEvents();
        const QList<QDate> expected =
            *s.expected ? QList<QDate>{QDate::fromString(QString::fromLatin1(s.expected), Qt::ISODate)} : QList<QDate>{};
        EXPECT_EQ(told, expected);
    }
    MarketClock::install(&clock);
    EXPECT_EQ(MarketClock::serverDay(), QDate(2026, 12, 14));
    MarketClock::install(nullptr);
    EXPECT_EQ(MarketClock::serverDay(), std::nullopt) << "without an installed clock no server has spoken";
}
