#include "utils/common/quote_stamp.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace {
namespace quote_stamp {

struct Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milli = 0;
};

// Reads `count` digits of `text` from `from`; false on anything else.
template <typename Text>
bool digits(Text text, qsizetype from, int count, int* value)
{
    int result = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c - u'0');
    }
    *value = result;
    return true;
}

template <typename Text>
bool at(Text text, qsizetype index, char16_t c)
{
    return text.at(index).unicode() == c;
}

// `Text` is a QStringView or a QLatin1StringView: the feed's stamps are read without a copy.
template <typename Text>
std::optional<Fields> readFields(Text text)
{
    Fields f;
    if (text.size() == 14) {
        if (digits(text, 0, 4, &f.year) && digits(text, 4, 2, &f.month) && digits(text, 6, 2, &f.day)
            && digits(text, 8, 2, &f.hour) && digits(text, 10, 2, &f.minute) && digits(text, 12, 2, &f.second))
            return f;
        return std::nullopt;
    }
    // "yyyy-MM-dd HH:mm:ss", then ".f" to ".fff" at most.
    if (text.size() < 19 || text.size() == 20 || text.size() > 23)
        return std::nullopt;
    if (!at(text, 4, u'-') || !at(text, 7, u'-') || !at(text, 10, u' ') || !at(text, 13, u':') || !at(text, 16, u':'))
        return std::nullopt;
    if (!digits(text, 0, 4, &f.year) || !digits(text, 5, 2, &f.month) || !digits(text, 8, 2, &f.day)
        || !digits(text, 11, 2, &f.hour) || !digits(text, 14, 2, &f.minute) || !digits(text, 17, 2, &f.second))
        return std::nullopt;
    if (text.size() > 19) {
        const int count = int(text.size() - 20);
        if (!at(text, 19, u'.') || !digits(text, 20, count, &f.milli))
            return std::nullopt;
        for (int i = count; i < 3; ++i)
            f.milli *= 10;
    }
    return f;
}

std::optional<qint64> millisOf(const std::optional<Fields>& f, const QTimeZone& zone)
{
    if (!f)
        return std::nullopt;
    const QDate date(f->year, f->month, f->day);
    const QTime hourStart(f->hour, 0);
    if (!date.isValid() || !hourStart.isValid() || f->minute > 59 || f->second > 59)
        return std::nullopt;
    // Quotes of one stock come many times a minute: the start of the hour in the zone is the
    // costly part, so the last one is kept. Zones change their offset on whole hours.
    thread_local QDate cachedDate;
    thread_local int cachedHour = -1;
    thread_local QTimeZone cachedZone;
    thread_local qint64 cachedHourStart = 0;
    if (date != cachedDate || f->hour != cachedHour || zone != cachedZone) {
        const QDateTime start(date, hourStart, zone);
        // A clock time that the zone skips reads as another hour.
        if (!start.isValid() || start.time().hour() != f->hour)
            return std::nullopt;
        cachedDate = date;
        cachedHour = f->hour;
        cachedZone = zone;
        cachedHourStart = start.toMSecsSinceEpoch();
    }
    return cachedHourStart + (qint64(f->minute) * 60 + f->second) * 1000 + f->milli;
}

}  // namespace quote_stamp
}  // namespace

std::optional<qint64> QuoteStamp::toMillis(const QString& text, const QTimeZone& zone)
{
    return quote_stamp::millisOf(quote_stamp::readFields(QStringView(text)), zone);
}

std::optional<qint64> QuoteStamp::toMillis(std::string_view text, const QTimeZone& zone)
{
    return quote_stamp::millisOf(
        quote_stamp::readFields(QLatin1StringView(text.data(), qsizetype(text.size()))), zone);
}

std::optional<QDate> QuoteStamp::toDate(const QString& text)
{
    const std::optional<quote_stamp::Fields> f = quote_stamp::readFields(QStringView(text));
    if (!f)
        return std::nullopt;
    const QDate date(f->year, f->month, f->day);
    if (!date.isValid() || f->hour > 23 || f->minute > 59 || f->second > 59)
        return std::nullopt;
    return date;
}
