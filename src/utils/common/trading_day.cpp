/*
 * Maps a moment in epoch milliseconds to a market's calendar day, its trading day or the accounts'
 * day. Each path reads the date in the market's zone, and the last two then pass it through
 * weekdayOnOrBefore.
 */
#include "utils/common/trading_day.h"

#include <QByteArray>
#include <QDateTime>
#include <QTime>

namespace {
namespace trading_day {

QTimeZone zoneOr(const char* name, int fixedOffsetSeconds)
{
    QTimeZone zone{QByteArray(name)};
    return zone.isValid() ? zone : QTimeZone(fixedOffsetSeconds);
}

// The broker's accounts turn their day over at the Hong Kong open.
const QTime kAccountsTurnAt(9, 30);

}  // namespace trading_day
}  // namespace

std::optional<TradingDay::Market> TradingDay::ofType(int type)
{
    switch (type) {
    case 1:
        return Market::HongKong;
    case 2:
        return Market::UnitedStates;
    case 3:
        return Market::Mainland;
    default:
        return std::nullopt;
    }
}

const QTimeZone& TradingDay::zone(Market market)
{
    // Function statics: each zone is looked up once and the returned references stay valid.
    static const QTimeZone hongKong = trading_day::zoneOr("Asia/Hong_Kong", 8 * 3600);
    static const QTimeZone shanghai = trading_day::zoneOr("Asia/Shanghai", 8 * 3600);
    static const QTimeZone newYork = trading_day::zoneOr("America/New_York", -5 * 3600);
    switch (market) {
    case Market::HongKong:
        return hongKong;
    case Market::Mainland:
        return shanghai;
    case Market::UnitedStates:
        return newYork;
    }
    return hongKong;
}

QDate TradingDay::calendarDay(Market market, qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, zone(market)).date();
}

QDate TradingDay::of(Market market, qint64 millis)
{
    // Saturday 04:00 in Hong Kong is still Friday in New York, so the United States gets Friday.
    return weekdayOnOrBefore(calendarDay(market, millis));
}

QDate TradingDay::accountDay(qint64 millis)
{
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(millis, zone(Market::HongKong));
    QDate day = there.date();
    // Step back before the weekend rule: Monday 09:00 becomes Sunday, then Friday. At exactly
    // 09:30 the new day counts.
    if (there.time() < trading_day::kAccountsTurnAt)
        day = day.addDays(-1);
    return weekdayOnOrBefore(day);
}

QDate TradingDay::weekdayOnOrBefore(const QDate& day)
{
    const int weekday = day.dayOfWeek();
    // Saturday is 6 and goes back 1 day, Sunday is 7 and goes back 2; an invalid date has weekday
    // 0 and is returned unchanged.
    return weekday > 5 ? day.addDays(5 - weekday) : day;
}
