/*
 * Holds the calendar arithmetic of a day range and its passage to and from the picker. initial()
 * parses stored texts or falls back to a default, request() packs that range with the picker's
 * limits, and fromVariant() unpacks what toVariant() made, so those two must keep the same keys.
 */
#include "common/date_range.h"

#include <QVariantMap>

int DateRange::spanDays() const
{
    // Days counted on the calendar: a day lost to a clock change does not shorten the span.
    return int(first.daysTo(last));
}

bool DateRange::withinSpan(int maxSpanDays) const
{
    if (!first.isValid() || !last.isValid())
        return false;
    const int span = spanDays();
    // From the 1st to the 31st of a month is a span of 30, though 31 days are covered.
    return span >= 0 && span <= maxSpanDays;
}

QString DateRange::text(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

DateRange DateRange::initial(const QString& start, const QString& end, const QDate& today, int daysBack)
{
    DateRange range{QDate::fromString(start, QStringLiteral("yyyy-MM-dd")),
                    QDate::fromString(end, QStringLiteral("yyyy-MM-dd"))};
    // One unreadable day replaces both, so a stored day is not paired with a default one.
    if (!range.first.isValid() || !range.last.isValid())
        range = {today.addDays(-daysBack), today};
    return range;
}

QDate DateRange::firstSelectable(const QDate& today)
{
    // Day 1 exists in every month, so 29 February needs no special case.
    return QDate(today.year() - 1, today.month(), 1);
}

QVariant DateRange::request(const DateRange& initial, const QDate& minDay, const QDate& maxDay, const QString& locale)
{
    QVariantMap map{{QStringLiteral("first"), initial.first},
                    {QStringLiteral("last"), initial.last},
                    {QStringLiteral("min"), minDay},
                    {QStringLiteral("max"), maxDay}};
    if (!locale.isEmpty())
        map.insert(QStringLiteral("locale"), locale);
    return map;
}

QVariant DateRange::toVariant() const
{
    return QVariantMap{{QStringLiteral("first"), first}, {QStringLiteral("last"), last}};
}

DateRange DateRange::fromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    return {map.value(QStringLiteral("first")).toDate(), map.value(QStringLiteral("last")).toDate()};
}
