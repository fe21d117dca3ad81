#include "kline_chart/tz_chart_data_util.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "kline_chart/tz_chart_config.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"
#include "utils/common/trading_day.h"

namespace {
namespace tz_chart_data_util {

// Number fields are read from ASCII with std::from_chars. A field that holds anything else, or is
// longer than any number a quote carries, is read by Qt, whose rules the ASCII reading follows:
// white space around the number is allowed, and so is a leading '+'.
constexpr qsizetype kShortField = 48;

// The field as ASCII in `out`, between `begin` and `end` with the white space around it left out;
// false when it holds a character past ASCII or is too long.
bool asciiField(QStringView text, char (&out)[kShortField], const char*& begin, const char*& end)
{
    const qsizetype size = text.size();
    if (size > kShortField)
        return false;
    const char16_t* in = text.utf16();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        any |= in[i];
        out[i] = static_cast<char>(in[i]);
    }
    if (any >= 0x80)
        return false;
    // The white space QString::trimmed() takes off, as far as ASCII goes.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    begin = out;
    end = out + size;
    while (begin != end && space(*begin))
        ++begin;
    while (end != begin && space(end[-1]))
        --end;
    // A '+' is taken, but not in front of another sign.
    if (begin != end && *begin == '+' && !(end - begin > 1 && (begin[1] == '+' || begin[1] == '-')))
        ++begin;
    return true;
}

// A decimal number; any other text (including "nan" and "inf") reads as 0.
double readNumber(QStringView text)
{
    char ascii[kShortField];
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!asciiField(text, ascii, begin, end)) [[unlikely]] {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? value : 0.0;
    }
    // Hexadecimal and the like are no decimal numbers; from_chars reads neither.
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && stop == end && std::isfinite(value) ? value : 0.0;
}

// A whole decimal number; any other text, 12.0 included, reads as 0.
qint64 readWhole(QStringView text)
{
    char ascii[kShortField];
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!asciiField(text, ascii, begin, end)) [[unlikely]] {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 10);
        return ok ? value : 0;
    }
    qint64 value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, 10);
    return begin != end && error == std::errc() && stop == end ? value : 0;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + dayOfEra - 719468;
}

// Reads 14-digit local date-times of one zone by arithmetic. The zone is asked for its offset
// once for each stretch of time between two of its transitions; a time within a day of a
// transition (where a local time may be missing or twice) is read by QDateTime itself.
class LocalTimeReader final {
public:
    explicit LocalTimeReader(const QTimeZone& zone) : m_zone(zone) {}

    std::optional<qint64> read(QStringView text)
    {
        if (text.size() < 14)
            return std::nullopt;
        int digits[14];
        for (int i = 0; i < 14; ++i) {
            const char16_t c = text[i].unicode();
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
        const int year = number(0, 4);
        const int month = number(4, 2);
        const int day = number(6, 2);
        const int hour = number(8, 2);
        const int minute = number(10, 2);
        const int second = number(12, 2);
        // QDate has no year 0; every other four-digit year is valid.
        static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (year == 0 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1] + (month == 2 && leap)
            || hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        const qint64 local = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
        if (local >= m_from && local < m_to) [[likely]]
            return (local - m_offset) * 1000;
        const QDateTime dateTime(QDate(year, month, day), QTime(hour, minute, second), m_zone);
        if (!dateTime.isValid())
            return std::nullopt;
        learnStretch(dateTime);
        return dateTime.toMSecsSinceEpoch();
    }

private:
    void learnStretch(const QDateTime& at)
    {
        // Offsets change by less than two days, so local times two days from a transition are clear of it.
        constexpr qint64 kMargin = 2 * 86400;
        const qint64 offset = m_zone.offsetFromUtc(at);
        qint64 from = std::numeric_limits<qint64>::min();
        qint64 to = std::numeric_limits<qint64>::max();
        if (m_zone.hasTransitions()) {
            const QTimeZone::OffsetData before = m_zone.previousTransition(at.addSecs(1));
            const QTimeZone::OffsetData after = m_zone.nextTransition(at);
            if (before.atUtc.isValid())
                from = before.atUtc.toSecsSinceEpoch() + offset + kMargin;
            if (after.atUtc.isValid())
                to = after.atUtc.toSecsSinceEpoch() + offset - kMargin;
        }
        if (from < to) {
            m_offset = offset;
            m_from = from;
            m_to = to;
        }
    }

    QTimeZone m_zone;
    // Local times (seconds as if the zone were UTC) in [m_from, m_to) are m_offset ahead of UTC.
    qint64 m_offset = 0;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

// Cuts `text` at '|' into at most `capacity` fields; the number of fields it has (which may be
// more than were kept).
qsizetype cutFields(QStringView text, QStringView* fields, qsizetype capacity)
{
    qsizetype count = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(u'|', from);
        if (count < capacity)
            fields[count] = text.sliced(from, (at < 0 ? text.size() : at) - from);
        ++count;
        if (at < 0)
            return count;
        from = at + 1;
    }
}

std::optional<KLineInfo> readKLine(QStringView text, LocalTimeReader& clock)
{
    QStringView fields[7];
    if (cutFields(text, fields, 7) < 7)
        return std::nullopt;
    const std::optional<qint64> time = clock.read(fields[6]);
    if (!time)
        return std::nullopt;
    KLineInfo bar;
    bar.close = readNumber(fields[0]);
    bar.high = readNumber(fields[1]);
    // The third field is a further price that the charts do not use.
    bar.low = readNumber(fields[3]);
    bar.open = readNumber(fields[4]);
    bar.volume = readWhole(fields[5]);
    bar.date = fields[6].toString();
    bar.time = *time;
    return bar;
}

qint64 floorToMinute(qint64 time)
{
    return time - TZDataUtil::floorMod(time, 60000);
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

}  // namespace tz_chart_data_util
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

std::optional<KLineInfo> TZDataUtil::parseKLineStr(const QString& text, const QTimeZone& zone)
{
    tz_chart_data_util::LocalTimeReader clock(zone);
    return tz_chart_data_util::readKLine(text, clock);
}

QList<KLineInfo> TZDataUtil::parseKLineList(const QStringList& newestFirst, const QTimeZone& zone)
{
    QList<KLineInfo> bars;
    bars.reserve(newestFirst.size());
    qsizetype skipped = 0;
    QString firstSkipped;
    tz_chart_data_util::LocalTimeReader clock(zone);
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        if (std::optional<KLineInfo> bar = tz_chart_data_util::readKLine(*it, clock)) {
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
    tz_chart_data_util::LocalTimeReader clock(zone);
    for (const QStringView record : records) {
        // The fields from the second place on, so that one can be put in front.
        QStringView cut[6];
        const qsizetype count = tz_chart_data_util::cutFields(record, cut + 1, 5);
        if (count < 4)
            continue;
        const QStringView* fields = cut + 1;
        MinuteInfo point;
        QStringView dateField;
        if (record == firstRecord) {
            // A first record of four fields has no previous close: its price stands in for it.
            if (count == 4) {
                cut[0] = fields[1];
                fields = cut;
            }
            previousClose = tz_chart_data_util::readNumber(fields[0]);
            info.preClose = previousClose;
            point.averagePrice = tz_chart_data_util::readNumber(fields[1]);
            point.price = tz_chart_data_util::readNumber(fields[2]);
            point.volume = tz_chart_data_util::readWhole(fields[3]);
            dateField = fields[4];
        } else {
            point.averagePrice = tz_chart_data_util::readNumber(fields[0]);
            point.price = tz_chart_data_util::readNumber(fields[1]);
            point.volume = tz_chart_data_util::readWhole(fields[2]);
            dateField = fields[3];
        }
        point.date = dateField.toString();
        const std::optional<qint64> time = clock.read(dateField);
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
    if (text.isEmpty() || tz_chart_data_util::readSessions(text))
        return text;
    Console::print(QStringLiteral("chart: trading time \"%1\" is not HH:mm-HH:mm sessions joined by |, no chart").arg(text));
    return {};
}

std::optional<int> TZDataUtil::getTimeMinuteCount(const QString& text)
{
    return tz_chart_data_util::readClock(text);
}

int TZDataUtil::getMinuteCountByMilliseconds(qint64 time, const QTimeZone& zone)
{
    const QTime clock = QDateTime::fromMSecsSinceEpoch(time, zone).time();
    return clock.hour() * 60 + clock.minute();
}

bool TZDataUtil::isTimeOut(const QString& tradingTime, qint64 time, const QTimeZone& zone)
{
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
    if (!sessions)
        return true;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    for (const tz_chart_data_util::Session& session : *sessions) {
        if (session.holds(minute))
            return false;
    }
    return true;
}

const QTimeZone& TZDataUtil::marketZone()
{
    return TradingDay::zone(TradingDay::Market::HongKong);
}

QString TZDataUtil::getChangci(const QString& tradingTime, qint64 time, const QTimeZone& zone)
{
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
    if (!sessions)
        return {};
    const int minute = getMinuteCountByMilliseconds(time, zone);
    QStringView found;
    for (const tz_chart_data_util::Session& session : *sessions) {
        if (session.holds(minute))
            found = session.text;
    }
    return found.toString();
}

SessionTable TZDataUtil::buildSessionTable(const QString& tradingTime)
{
    SessionTable table;
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
    if (!sessions)
        return table;
    for (const tz_chart_data_util::Session& session : *sessions) {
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
    return getJiaoYi(tradingTime, tz_chart_data_util::floorToMinute(end), zone);
}

int TZDataUtil::getStartTime(const QString& tradingTime, qint64 time, int bucket, int stockType,
                             const QTimeZone& zone)
{
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
    if (!sessions || bucket < 1)
        return 0;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    int result = 0;
    for (const tz_chart_data_util::Session& session : *sessions) {
        if (!session.holds(minute))
            continue;
        result = minute - session.start;
        const int bucketEnd = minute - int(TZDataUtil::floorMod(minute - session.start, bucket)) + bucket;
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
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
    if (!sessions)
        return 0;
    const int minute = getMinuteCountByMilliseconds(time, zone);
    const qint64 dayStartWithSeconds = time - qint64(minute) * 60000;
    qint64 result = 0;
    for (const tz_chart_data_util::Session& session : *sessions) {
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
namespace tz_chart_data_util {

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

}  // namespace tz_chart_data_util
}  // namespace

std::optional<qint64> TZDataUtil::calTime2(const QString& tradingTime, qint64 time, int periodKey,
                                           const SessionMap& map, const QTimeZone& zone)
{
    const std::optional<QList<tz_chart_data_util::Session>> sessions = tz_chart_data_util::readSessions(tradingTime);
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
    const int endSlot = *slot + bucket - int(TZDataUtil::floorMod(*slot - position, bucket));
    const std::optional<int> endMinute = tz_chart_data_util::slotMinuteOrLast(map, endSlot);
    if (!endMinute)
        return std::nullopt;
    return tz_chart_data_util::floorToMinute(time + qint64(*endMinute - minute) * 60000);
}

std::optional<qint64> TZDataUtil::calTime3(qint64 time, int periodKey, const SessionMap& map,
                                           const QTimeZone& zone)
{
    const int minute = getMinuteCountByMilliseconds(time, zone);
    const auto slot = map.constFind(minute);
    if (slot == map.cend())
        return std::nullopt;
    const int bucket = bucketMinutes(periodKey);
    const int endSlot = *slot + bucket - int(TZDataUtil::floorMod(*slot, bucket));
    std::optional<int> endMinute = tz_chart_data_util::slotMinuteOrLast(map, endSlot);
    if (!endMinute)
        return std::nullopt;
    if (*endMinute < minute)
        *endMinute += 1440;  // the bucket ends after midnight
    return tz_chart_data_util::floorToMinute(time + qint64(*endMinute - minute) * 60000);
}
