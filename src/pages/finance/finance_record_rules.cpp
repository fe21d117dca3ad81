/*
 * Decides from a status, a date text and a given moment which buttons a record's action row
 * offers. actionRow() settles the kind of row first and consults tradeDateOneDay() only for the
 * four statuses that show buttons. statusColor() stands apart and works on the display text, not
 * the status code. No state is kept between calls.
 */
#include "pages/finance/finance_record_rules.h"

#include <QDate>

namespace {
namespace finance_record_rules {

constexpr qint64 kDayMsecs = 86'400'000;

QDateTime readDate(const QString& text)
{
    // Servers write "2026-05-31", "2026-05-31T15:00:00" or the same with a blank in the middle.
    QString iso = text.trimmed();
    // Index 10 follows a ten-character date such as 2026-05-31; a blank there becomes the T of the
    // ISO form.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (at.isValid())
        return at;
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

}  // namespace finance_record_rules
}  // namespace

// A date without a time counts from its midnight: with `now` in the same zone, 2026-05-31 meets
// the rule at 2026-05-30 00:00 but no longer at 00:01.
bool FinanceRecordRules::tradeDateOneDay(const QString& lastTradeDate, const QDateTime& now)
{
    const QDateTime last = finance_record_rules::readDate(lastTradeDate);
    if (!last.isValid() || !now.isValid())
        return false;
    // Whole days, cut toward zero: 23 hours ahead is no day yet, and no past date is one.
    return now.msecsTo(last) / finance_record_rules::kDayMsecs >= 1;
}

// "changeCheck" shows buttons too but is left out, as its row enables none of them whatever the
// date.
bool FinanceRecordRules::needsLastTradeDate(const QString& statusVal)
{
    return statusVal == QLatin1String("effect") || statusVal == QLatin1String("stopCheck") ||
           statusVal == QLatin1String("stopSign");
}

FinanceActionRow FinanceRecordRules::actionRow(const QString& statusVal, const QString& lastTradeDate,
                                               const QDateTime& now)
{
    FinanceActionRow row;
    if (statusVal == QLatin1String("stop")) {
        row.kind = FinanceActionRow::Kind::Letter;
        return row;
    }
    const bool effect = statusVal == QLatin1String("effect");
    const bool stopCheck = statusVal == QLatin1String("stopCheck");
    const bool stopSign = statusVal == QLatin1String("stopSign");
    const bool changeCheck = statusVal == QLatin1String("changeCheck");
    // An unknown or empty status keeps the default Note row.
    if (!effect && !stopCheck && !stopSign && !changeCheck)
        return row;
    const bool oneDay = tradeDateOneDay(lastTradeDate, now);
    row.kind = FinanceActionRow::Kind::Buttons;
    row.firstKey = stopCheck || stopSign ? QStringLiteral("签署协议") : QStringLiteral("融资提前终止");
    // With a day left, effect enables all three buttons, otherwise only the second. stopSign
    // enables the first regardless of the date; stopCheck can enable only the third.
    row.firstEnabled = stopSign || (effect && oneDay);
    row.secondEnabled = effect;
    row.thirdEnabled = !changeCheck && oneDay;
    return row;
}

QColor FinanceRecordRules::statusColor(const QString& status)
{
    // The first match wins, so the order matters for a text holding several of these words.
    if (status.contains(QStringLiteral("生效中")))
        return QColor::fromRgba(0xFF2992E4);
    if (status.contains(QStringLiteral("审核拒绝")))
        return QColor::fromRgba(0xFFFB5B51);
    if (status.contains(QStringLiteral("待审核")))
        return QColor::fromRgba(0xFFFCBD31);
    if (status.contains(QStringLiteral("待签署")))
        return QColor::fromRgba(0xFFF77D3E);
    return {};
}
