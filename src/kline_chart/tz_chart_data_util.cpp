#include "kline_chart/tz_chart_data_util.h"

#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "kline_chart/tz_chart_config.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"

namespace {

// A decimal number; any other text (including "nan" and "inf") reads as 0.
double readNumber(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// A whole decimal number; any other text, 12.0 included, reads as 0.
qint64 readWhole(QStringView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

qint64 floorMod(qint64 value, qint64 divisor)
{
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

qint64 floorToMinute(qint64 time)
{
    return time - floorMod(time, 60000);
}

struct Session {
    QStringView text;
    int start = 0;
    int end = 0;
    bool holds(int minute) const { return start <= minute && minute <= end; }
};

// "H:mm" or "HH:mm", 00:00 to 23:59; white space around it is allowed.
std::optional<int> readClock(QStringView text)
{
    text = text.trimmed();
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != colon && !(text.at(i) >= u'0' && text.at(i) <= u'9'))
            return std::nullopt;
    }
    const int hours = text.first(colon).toInt();
    const int minutes = text.sliced(colon + 1).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// The sessions of a trading-time text in text order; none when any session is ill formed
// (the empty text included). A session that ends before it starts is kept and holds nothing.
std::optional<QList<Session>> readSessions(QStringView text)
{
    QList<Session> sessions;
    for (const QStringView part : text.split(u'|')) {
        const QList<QStringView> ends = part.split(u'-');
        if (ends.size() != 2)
            return std::nullopt;
        const std::optional<int> start = readClock(ends.at(0));
        const std::optional<int> end = readClock(ends.at(1));
        if (!start || !end)
            return std::nullopt;
        sessions.append(Session{part, *start, *end});
    }
    return sessions;
}

}  // namespace

QRgb TZDataUtil::getKLineUpDownColor(qsizetype index, const QList<KLineInfo>& list)
{
    if (index < 0 || index >= list.size())
        return TZChartConfig::pColor;
    const KLineInfo& bar = list.at(index);
    if (bar.open > bar.close)
        return TZChartConfig::dnColor;
    if (bar.open < bar.close)
        return TZChartConfig::upColor;
    const double previousClose = index > 0 ? list.at(index - 1).close : 0.0;
    if (bar.close > previousClose)
        return TZChartConfig::upColor;
    if (bar.close < previousClose)
        return TZChartConfig::dnColor;
    return TZChartConfig::pColor;
}

std::optional<qint64> TZDataUtil::readDateTime(const QString& text, const QTimeZone& zone)
{
    if (text.size() < 14)
        return std::nullopt;
    int digits[14];
    for (int i = 0; i < 14; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits[i] = c - u'0';
    }
    const auto number = [&digits](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + digits[i];
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime dateTime(date, time, zone);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime.toMSecsSinceEpoch();
}

std::optional<KLineInfo> TZDataUtil::parseKLineStr(const QString& text, const QTimeZone& zone)
{
    const QList<QStringView> fields = QStringView(text).split(u'|');
    if (fields.size() < 7)
        return std::nullopt;
    const std::optional<qint64> time = readDateTime(fields.at(6).toString(), zone);
    if (!time)
        return std::nullopt;
    KLineInfo bar;
    bar.close = readNumber(fields.at(0));
    bar.high = readNumber(fields.at(1));
    // The third field is a further price that the charts do not use.
    bar.low = readNumber(fields.at(3));
    bar.open = readNumber(fields.at(4));
    bar.volume = readWhole(fields.at(5));
    bar.date = fields.at(6).toString();
    bar.time = *time;
    return bar;
}

QList<KLineInfo> TZDataUtil::parseKLineList(const QStringList& newestFirst, const QTimeZone& zone)
{
    QList<KLineInfo> bars;
    bars.reserve(newestFirst.size());
    qsizetype skipped = 0;
    QString firstSkipped;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        if (std::optional<KLineInfo> bar = parseKLineStr(*it, zone)) {
            bars.append(std::move(*bar));
        } else if (skipped++ == 0) {
            firstSkipped = *it;
        }
    }
    if (skipped > 0)
        Console::print(QStringLiteral("chart: skipped %1 unreadable K-line record(s), first: \"%2\"")
                           .arg(skipped)
                           .arg(firstSkipped));
    return bars;
}

MinuteChartParamInfo TZDataUtil::parseMinuteStr(const QString& text, const QTimeZone& zone)
{
    MinuteChartParamInfo info;
    const QList<QStringView> records = QStringView(text).split(u'+');
    const QStringView firstRecord = records.constFirst();
    double previousClose = 0;
    qsizetype skipped = 0;
    QString firstSkipped;
    for (const QStringView record : records) {
        QList<QStringView> fields = record.split(u'|');
        if (fields.size() < 4)
            continue;
        MinuteInfo point;
        QStringView dateField;
        if (record == firstRecord) {
            // A first record of four fields has no previous close: its price stands in for it.
            if (fields.size() == 4)
                fields.prepend(fields.at(1));
            previousClose = readNumber(fields.at(0));
            info.preClose = previousClose;
            point.averagePrice = readNumber(fields.at(1));
            point.price = readNumber(fields.at(2));
            point.volume = readWhole(fields.at(3));
            dateField = fields.at(4);
        } else {
            point.averagePrice = readNumber(fields.at(0));
            point.price = readNumber(fields.at(1));
            point.volume = readWhole(fields.at(2));
            dateField = fields.at(3);
        }
        point.date = dateField.toString();
        const std::optional<qint64> time = readDateTime(point.date, zone);
        if (!time) {
            if (skipped++ == 0)
                firstSkipped = record.toString();
            continue;
        }
        point.time = *time;
        // Without a previous close there is no change to show; dividing by it would give an
        // endless percentage.
        if (previousClose != 0) {
            point.change = point.price - previousClose;
            if (point.change != 0)
                point.changePercent = Decimal::roundFixed(point.change / previousClose * 100, 2);
        }
        info.list.append(std::move(point));
    }
    if (skipped > 0)
        Console::print(QStringLiteral("chart: skipped %1 unreadable minute record(s), first: \"%2\"")
                           .arg(skipped)
                           .arg(firstSkipped));
    return info;
}

QString TZDataUtil::validTradingTime(const QString& text)
{
    if (text.isEmpty() || readSessions(text))
        return text;
    Console::print(QStringLiteral("chart: trading time \"%1\" is not HH:mm-HH:mm sessions joined by |, no chart").arg(text));
    return {};
}

std::optional<int> TZDataUtil::getTimeMinuteCount(const QString& text)
{
    return readClock(text);
}

int TZDataUtil::getMinuteCountByMilliseconds(qint64 time, const QTimeZone& zone)
{
    const QTime clock = QDateTime::fromMSecsSinceEpoch(time, zone).time();
    return clock.hour() * 60 + clock.minute();
}

bool TZDataUtil::isTimeOut(const QString& tradingTime, qint64 time, const QTimeZone& zone)
{
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    if (!sessions)
        return true;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    for (const Session& session : *sessions) {
        if (session.holds(minute))
            return false;
    }
    return true;
}

QString TZDataUtil::getChangci(const QString& tradingTime, qint64 time, const QTimeZone& zone)
{
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    if (!sessions)
        return {};
    const int minute = getMinuteCountByMilliseconds(time, zone);
    QStringView found;
    for (const Session& session : *sessions) {
        if (session.holds(minute))
            found = session.text;
    }
    return found.toString();
}

SessionTable TZDataUtil::buildSessionTable(const QString& tradingTime)
{
    SessionTable table;
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    if (!sessions)
        return table;
    for (const Session& session : *sessions) {
        for (int minute = session.start; minute <= session.end; ++minute) {
            // A minute of two sessions keeps its first slot but is counted again.
            if (!table.map.contains(minute))
                table.map.insert(minute, table.total);
            ++table.total;
        }
    }
    return table;
}

int TZDataUtil::bucketMinutes(int periodKey)
{
    switch (periodKey) {
    case 2:
        return 5;
    case 3:
        return 10;
    case 4:
        return 30;
    case 5:
        return 60;
    default:
        return 1;
    }
}

qint64 TZDataUtil::calTime(const QString& tradingTime, qint64 time, int periodKey, int stockType,
                           const QTimeZone& zone)
{
    if (periodKey == 6)
        return time;
    const int bucket = bucketMinutes(periodKey);
    const int elapsed = getStartTime(tradingTime, time, bucket, stockType, zone);
    const qint64 end = time + qint64(bucket - elapsed % bucket) * 60000;
    return getJiaoYi(tradingTime, floorToMinute(end), zone);
}

int TZDataUtil::getStartTime(const QString& tradingTime, qint64 time, int bucket, int stockType,
                             const QTimeZone& zone)
{
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    if (!sessions || bucket < 1)
        return 0;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    int result = 0;
    for (const Session& session : *sessions) {
        if (!session.holds(minute))
            continue;
        result = minute - session.start;
        const int bucketEnd = minute - int(floorMod(minute - session.start, bucket)) + bucket;
        // A United States session's last bucket may end one minute after the session: the
        // session that follows at midnight (23:59, then 00:00) carries it on.
        const int lastEnd = stockType == 2 ? session.end + 1 : session.end;
        if (bucketEnd > lastEnd)
            result = session.end - session.start;
    }
    return result;
}

qint64 TZDataUtil::getJiaoYi(const QString& tradingTime, qint64 time, const QTimeZone& zone)
{
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    if (!sessions)
        return 0;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    const qint64 dayStartWithSeconds = time - qint64(minute) * 60000;
    qint64 result = 0;
    for (const Session& session : *sessions) {
        if (session.holds(minute))
            return time;
        if (minute > session.end)
            result = dayStartWithSeconds + qint64(session.end) * 60000;
    }
    return result;
}

std::optional<int> TZDataUtil::getKey(const SessionMap& map, int slot)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == slot)
            return it.key();
    }
    return std::nullopt;
}

namespace {

// The minute of the bucket's end slot, or of the last slot when the bucket runs past the
// sessions.
std::optional<int> slotMinuteOrLast(const SessionMap& map, int slot)
{
    if (const std::optional<int> minute = TZDataUtil::getKey(map, slot))
        return minute;
    std::optional<int> last;
    int lastSlot = -1;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() > lastSlot) {
            lastSlot = it.value();
            last = it.key();
        }
    }
    return last;
}

}  // namespace

std::optional<qint64> TZDataUtil::calTime2(const QString& tradingTime, qint64 time, int periodKey,
                                           const SessionMap& map, const QTimeZone& zone)
{
    const std::optional<QList<Session>> sessions = readSessions(tradingTime);
    const int minute = getMinuteCountByMilliseconds(time, zone);
    const auto slot = map.constFind(minute);
    if (!sessions || slot == map.cend())
        return std::nullopt;
    const int bucket = bucketMinutes(periodKey);
    // Buckets run on across the lunch break; the session's position takes off the extra slot
    // that the end minute of each earlier session holds.
    int position = 0;
    for (qsizetype i = 0; i < sessions->size(); ++i) {
        if (sessions->at(i).holds(minute))
            position = int(i);
    }
    const int endSlot = *slot + bucket - int(floorMod(*slot - position, bucket));
    const std::optional<int> endMinute = slotMinuteOrLast(map, endSlot);
    if (!endMinute)
        return std::nullopt;
    return floorToMinute(time + qint64(*endMinute - minute) * 60000);
}

std::optional<qint64> TZDataUtil::calTime3(qint64 time, int periodKey, const SessionMap& map,
                                           const QTimeZone& zone)
{
    const int minute = getMinuteCountByMilliseconds(time, zone);
    const auto slot = map.constFind(minute);
    if (slot == map.cend())
        return std::nullopt;
    const int bucket = bucketMinutes(periodKey);
    const int endSlot = *slot + bucket - int(floorMod(*slot, bucket));
    std::optional<int> endMinute = slotMinuteOrLast(map, endSlot);
    if (!endMinute)
        return std::nullopt;
    if (*endMinute < minute)
        *endMinute += 1440;  // the bucket ends after midnight
    return floorToMinute(time + qint64(*endMinute - minute) * 60000);
}
