/*
 * Reads typed values out of one JSON object and remembers the first thing that was wrong. The
 * strict readers go through required(), which records a failure for a missing key or another type;
 * the optional ones take a missing or null key as absent and record a failure only for an unusable
 * value. A failure does not stop the reading: the reader returns a default or the fallback, so a
 * caller can read further fields and look at the recorded error afterwards. parseObject() comes
 * before all this and turns bytes into an object.
 */
#include "common/json_reader.h"

#include <cmath>


#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

namespace {
const char* typeNameOf(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "boolean";
    case QJsonValue::Double: return "number";
    case QJsonValue::String: return "text";
    case QJsonValue::Array: return "list";
    case QJsonValue::Object: return "object";
    case QJsonValue::Undefined: return "nothing";
    }
    return "nothing";
}

// True for a finite number without a fraction, up to 2^53 either way: 5.0 passes, 5.5 does not.
// Within that bound a double holds each whole number exactly, and the cast to qint64 stays in
// range.
bool isWhole(double d)
{
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 9007199254740992.0;
}
}  // namespace

JsonReader::JsonReader(const QJsonObject& object, QString context)
    : m_object(object), m_context(std::move(context))
{
}

// For an element of a list: key "rows" and index 2 make an error begin with "rows[2]: ".
JsonReader::JsonReader(const QJsonObject& object, const QString& listKey, qsizetype index)
    : m_object(object), m_context(listKey), m_index(index)
{
}

void JsonReader::fail(const QString& why)
{
    // The first failure stays; later ones are dropped.
    if (!m_error.isEmpty())
        return;
    const QString context = m_index >= 0 ? QStringLiteral("%1[%2]").arg(m_context).arg(m_index) : m_context;
    m_error = context.isEmpty() ? why : context + QStringLiteral(": ") + why;
}

bool JsonReader::has(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    return !v.isUndefined() && !v.isNull();
}

// A key holding null is not missing here but of the wrong type. After a failure the result is a
// null value, which the callers convert to an empty text, 0, false or an empty container.
QJsonValue JsonReader::required(const QString& key, QJsonValue::Type type, const char* typeName)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined()) {
        fail(QStringLiteral("key \"%1\" is missing").arg(key));
        return {};
    }
    if (v.type() != type) {
        fail(QStringLiteral("key \"%1\" should be %2 but is %3").arg(key, QLatin1String(typeName),
                                                                    QLatin1String(typeNameOf(v))));
        return {};
    }
    return v;
}

bool JsonReader::wrongType(const QString& key, const QJsonValue& value, const char* typeName)
{
    fail(QStringLiteral("key \"%1\" should be %2 but is %3").arg(key, QLatin1String(typeName),
                                                                QLatin1String(typeNameOf(value))));
    return true;
}

QString JsonReader::text(const QString& key)
{
    return required(key, QJsonValue::String, "text").toString();
}

qint64 JsonReader::integer(const QString& key)
{
    const QJsonValue v = required(key, QJsonValue::Double, "a whole number");
    if (v.isUndefined())
        return 0;
    // QJsonValue has one type for numbers, whole or not, so wholeness needs a check of its own.
    if (!isWhole(v.toDouble())) {
        fail(QStringLiteral("key \"%1\" should be a whole number but is %2").arg(key).arg(v.toDouble()));
        return 0;
    }
    return static_cast<qint64>(v.toDouble());
}

double JsonReader::number(const QString& key)
{
    return required(key, QJsonValue::Double, "number").toDouble();
}

bool JsonReader::boolean(const QString& key)
{
    return required(key, QJsonValue::Bool, "boolean").toBool();
}

QJsonObject JsonReader::object(const QString& key)
{
    return required(key, QJsonValue::Object, "object").toObject();
}

QJsonArray JsonReader::array(const QString& key)
{
    return required(key, QJsonValue::Array, "list").toArray();
}

QString JsonReader::optText(const QString& key, const QString& fallback)
{
    // The fallback also covers a value of the wrong type, but then the failure stays recorded.
    return maybeText(key).value_or(fallback);
}

qint64 JsonReader::optInteger(const QString& key, qint64 fallback)
{
    return maybeInteger(key).value_or(fallback);
}

double JsonReader::optNumber(const QString& key, double fallback)
{
    return maybeNumber(key).value_or(fallback);
}

bool JsonReader::optBoolean(const QString& key, bool fallback)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    // Nothing is converted: the text "true" or the number 1 records a failure and gives the
    // fallback.
    if (!v.isBool()) {
        wrongType(key, v, "boolean");
        return fallback;
    }
    return v.toBool();
}

std::optional<qint64> JsonReader::maybeInteger(const QString& key)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // 5.5 is refused as a text would be, with the message "should be a whole number but is
    // number".
    if (!v.isDouble() || !isWhole(v.toDouble())) {
        wrongType(key, v, "a whole number");
        return std::nullopt;
    }
    return static_cast<qint64>(v.toDouble());
}

std::optional<double> JsonReader::maybeNumber(const QString& key)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble()) {
        wrongType(key, v, "number");
        return std::nullopt;
    }
    return v.toDouble();
}

std::optional<QString> JsonReader::maybeText(const QString& key)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString()) {
        wrongType(key, v, "text");
        return std::nullopt;
    }
    return v.toString();
}

QString JsonReader::textOrNumber(const QString& key, const QString& fallback)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (v.isString() || v.isDouble())
        return textForm(v);
    wrongType(key, v, "text or number");
    return fallback;
}

double JsonReader::numberOrText(const QString& key, double fallback)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        // Blank text counts as absent and gives the fallback without a failure; " 12.5 " reads as
        // 12.5.
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return fallback;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
        fail(QStringLiteral("key \"%1\" should be a number but is \"%2\"").arg(key, s));
        return fallback;
    }
    wrongType(key, v, "number or text");
    return fallback;
}

QString JsonReader::textForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole values go through qint64 and are written in full, with no exponent or point;
        // others take the shortest text that reads back as the same double.
        if (isWhole(d))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return QStringLiteral("null");
}

// The error pointer may be null. It is written only on failure, so judge by the result and not by
// a text left in it.
std::optional<QJsonObject> JsonReader::parseObject(const QByteArray& bytes, QString* error)
{
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("not JSON: %1 at %2").arg(pe.errorString()).arg(pe.offset);
        return std::nullopt;
    }
    // A top-level list parses without error but has no keys to read, so it is refused too.
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return doc.object();
}
