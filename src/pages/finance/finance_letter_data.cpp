/*
 * Turns the JSON of a termination reply into the texts its dialogs take, giving a missing or oddly
 * typed field a default.
 */
#include "pages/finance/finance_letter_data.h"

#include <cmath>

#include <QJsonObject>

#include "utils/common/decimal.h"

QString FinanceLetterData::twoDecimals(const QJsonValue& value)
{
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return Decimal::fixedText(value.toDouble(), 2);
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        // Numeric text is normalised, so " 12.5 " gives 12.50, while text that is no finite number
        // comes back untrimmed.
        return ok && std::isfinite(number) ? Decimal::fixedText(number, 2) : value.toString();
    }
    return Decimal::fixedText(0, 2);
}

QVariantMap FinanceLetterData::fromData(const QJsonValue& data)
{
    // Data that is no object becomes an empty one: both texts are then empty and the three amounts
    // zero.
    const QJsonObject o = data.toObject();
    const auto text = [&o](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        // Seventeen significant digits keep a number sent in place of text exact.
        return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : QString();
    };
    return {{QStringLiteral("realName"), text("realName")},
            {QStringLiteral("stopDate"), text("stopDate")},
            {QStringLiteral("currentMoney"), twoDecimals(o.value(QStringLiteral("currentMoney")))},
            {QStringLiteral("penaltyInterest"), twoDecimals(o.value(QStringLiteral("penaltyInterest")))},
            {QStringLiteral("drawTotal"), twoDecimals(o.value(QStringLiteral("drawTotal")))}};
}
