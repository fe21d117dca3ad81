/*
 * Translates values between the record fields, JSON and SQL variants, keeping null distinct from 0
 * and from an empty text. Saving goes from json to bindable, loading from fromColumn to integer
 * and text. Input of an unexpected type turns into null or an empty field, not an error.
 */
#include "utils/database/db_values.h"

#include <QRegularExpression>

#include "utils/common/json_reader.h"

namespace DbValues {

QJsonValue json(const std::optional<qint64>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue json(const QString& value)
{
    // Tests isNull, not isEmpty, so "" stays a string and only a null text becomes null.
    return value.isNull() ? QJsonValue() : QJsonValue(value);
}

std::optional<qint64> integer(const QJsonObject& map, const char* key)
{
    const QJsonValue v = map.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    return v.toInteger();
}

QString text(const QJsonObject& map, const char* key)
{
    const QJsonValue v = map.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

std::optional<qint64> decimal(const QString& text)
{
    // Eighteen digits always fit in a qint64, whose largest value has nineteen, so toLongLong
    // below cannot overflow. " -1 " is trimmed and gives -1, while "+3", "1.5" and a
    // nineteen-digit text give no value.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QVariant bindable(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        // Ids past 2^53 are stored as the exact integers they arrived as, never as a nearby double.
        if (const std::optional<qint64> whole = JsonReader::wholeNumber(value))
            return QVariant(static_cast<qlonglong>(*whole));
        return QVariant(value.toDouble());
    case QJsonValue::String: return QVariant(value.toString());
    // Stored as 1 or 0, so a flag comes back from the database as a number, not as a bool.
    case QJsonValue::Bool: return QVariant(value.toBool() ? 1 : 0);
    case QJsonValue::Null:
    case QJsonValue::Undefined:
    case QJsonValue::Array:
    case QJsonValue::Object: return QVariant();
    }
    return QVariant();
}

QVariant bindable(const std::optional<qint64>& value)
{
    return value ? QVariant(static_cast<qlonglong>(*value)) : QVariant();
}

QJsonValue fromColumn(const QVariant& value)
{
    // Must come before the type switch: a null would otherwise reach the default branch and come
    // back as an empty string.
    if (value.isNull())
        return QJsonValue();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: return QJsonValue(value.toLongLong());
    case QMetaType::Double: return QJsonValue(value.toDouble());
    default: return QJsonValue(value.toString());
    }
}

}  // namespace DbValues
