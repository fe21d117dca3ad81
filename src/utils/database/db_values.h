#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Conversions between the rows' fields, their map form and the values bound to statements. An
// empty field is null in all three.
namespace DbValues {
QJsonValue json(const std::optional<qint64>& value);
QJsonValue json(const QString& value);
std::optional<qint64> integer(const QJsonObject& map, const char* key);
QString text(const QJsonObject& map, const char* key);
// A decimal text ("3", "-1") as an integer; anything else is empty.
std::optional<qint64> decimal(const QString& text);
// The value bound to a statement: null for null, a whole number as an integer.
QVariant bindable(const QJsonValue& value);
QVariant bindable(const std::optional<qint64>& value);
// A column value read back into the map form.
QJsonValue fromColumn(const QVariant& value);
}  // namespace DbValues
