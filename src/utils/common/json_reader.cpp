/*
 * Reads the fields of one parsed JSON object and turns a missing key, a wrong type or an unfit
 * number into a recorded message plus a default value. A failed read does not stop the reader: the
 * caller reads on and asks ok() before it uses the values. Required keys go through required();
 * optional ones go through the maybe methods, whose empty answer the opt methods replace by the
 * fallback. Whole numbers are decided in wholeNumber(), and wholeIn() adds the range and the
 * wording of the error.
 */
#include "utils/common/json_reader.h"

#include <cmath>
#include <limits>

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

namespace {
namespace json_reader {
// These words end up in messages such as: key "id" should be text but is number.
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
    // Reached only by a type outside the enum; without it the function could end without a value.
    return "nothing";
}

// 2^63: a double strictly between -2^63 and 2^63 converts to qint64 without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;
}  // namespace json_reader
}  // namespace

JsonReader::JsonReader(const QJsonObject& object, QString context)
    : m_object(object), m_context(std::move(context))
{
}

JsonReader::JsonReader(const QJsonObject& object, const QString& listKey, qsizetype index)
    : m_object(object), m_context(listKey), m_index(index)
{
}

void JsonReader::fail(const QString& why)
{
    if (!m_error.isEmpty())
        return;
    // Index 3 under the list key rows gives "rows[3]: ...". An inner reader's finished message
    // passes through fail() again in listOf(), so nested lists build up a path from the outside
    // in.
    const QString context = m_index >= 0 ? QStringLiteral("%1[%2]").arg(m_context).arg(m_index) : m_context;
    m_error = context.isEmpty() ? why : context + QStringLiteral(": ") + why;
}

bool JsonReader::has(const QString& key) const
{
    // A value of the wrong type still counts as present, and nothing is recorded.
    const QJsonValue v = m_object.value(key);
    return !v.isUndefined() && !v.isNull();
}

// A null is not treated as missing here: it fails the type check, so the message says that the key
// is there but null. After a failure the callers' conversions yield an empty or zero value.
QJsonValue JsonReader::required(const QString& key, QJsonValue::Type type, const char* typeName)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined()) {
        fail(QStringLiteral("key \"%1\" is missing").arg(key));
        return {};
    }
    if (v.type() != type) {
        fail(QStringLiteral("key \"%1\" should be %2 but is %3").arg(key, QLatin1String(typeName),
                                                                    QLatin1String(json_reader::typeNameOf(v))));
        return {};
    }
    return v;
}

bool JsonReader::wrongType(const QString& key, const QJsonValue& value, const char* typeName)
{
    fail(QStringLiteral("key \"%1\" should be %2 but is %3").arg(key, QLatin1String(typeName),
                                                                QLatin1String(json_reader::typeNameOf(value))));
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
    // When wholeIn() gives none it has already recorded the reason; the 0 only fills the return
    // value.
    return wholeIn(key, v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()).value_or(0);
}

qint64 JsonReader::integerCut(const QString& key)
{
    const QJsonValue v = required(key, QJsonValue::Double, "number");
    if (v.isUndefined())
        return 0;
    // Tried before the double, because 9007199254740993 would come back from a double as
    // 9007199254740992.
    if (const std::optional<qint64> whole = wholeNumber(v))
        return *whole;
    // Cuts towards zero, so -86.7 gives -86.
    const double cut = std::trunc(v.toDouble());
    // Written as a negated test so that NaN fails it too. The cast below is undefined for a double
    // outside the 64-bit range; 1e19 therefore ends here with an error.
    if (!(cut > -json_reader::kInt64Bound && cut < json_reader::kInt64Bound)) {
        fail(QStringLiteral("key \"%1\" is too large for a whole number: %2").arg(key, textForm(v)));
        return 0;
    }
    return static_cast<qint64>(cut);
}

double JsonReader::number(const QString& key)
{
    return required(key, QJsonValue::Double, "number").toDouble();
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
    // The fallback also comes back for a value of the wrong type, so only ok() shows that
    // something was wrong.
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

std::optional<qint64> JsonReader::maybeInteger(const QString& key)
{
    return maybeWholeIn(key, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

int JsonReader::optInt(const QString& key, int fallback)
{
    return maybeInt(key).value_or(fallback);
}

std::optional<int> JsonReader::maybeInt(const QString& key)
{
    // The range is checked in 64 bits before the cast: 3000000000 is reported instead of turning
    // into a negative int.
    const std::optional<qint64> whole = maybeWholeIn(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return whole ? std::optional<int>(static_cast<int>(*whole)) : std::nullopt;
}

// An empty answer means either that nothing was there or that an error was recorded; ok() tells
// the two apart.
std::optional<qint64> JsonReader::maybeWholeIn(const QString& key, qint64 min, qint64 max)
{
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble()) {
        wrongType(key, v, "a whole number");
        return std::nullopt;
    }
    return wholeIn(key, v, min, max);
}

std::optional<qint64> JsonReader::wholeIn(const QString& key, const QJsonValue& value, qint64 min, qint64 max)
{
    const std::optional<qint64> whole = wholeNumber(value);
    if (!whole) {
        // Picks the message: 2.5 has a fraction and is called not whole, while 1e19 is whole but
        // does not fit 64 bits and is called too large.
        const double d = value.toDouble();
        if (std::isfinite(d) && std::floor(d) != d)
            fail(QStringLiteral("key \"%1\" should be a whole number but is %2").arg(key, textForm(value)));
        else
            fail(QStringLiteral("key \"%1\" is too large for a whole number: %2").arg(key, textForm(value)));
        return std::nullopt;
    }
    // Can only fail for narrower limits, such as those of maybeInt(); with the full 64-bit limits
    // each value passes.
    if (*whole < min || *whole > max) {
        fail(QStringLiteral("key \"%1\" is out of range for its field: %2").arg(key, textForm(value)));
        return std::nullopt;
    }
    return whole;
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
    // A text is returned as it stands, without trimming; a boolean, list or object is an error
    // even though textForm() could write it.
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
        const QString s = v.toString().trimmed();
        // A blank text counts as no value rather than as a bad number.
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
    case QJsonValue::Double:
        // The whole form comes first to keep each digit of a long id; 12.0 gives "12", and 12.5
        // falls through to the shortest double text.
        if (const std::optional<qint64> whole = wholeNumber(value))
            return QString::number(*whole);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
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

std::optional<qint64> JsonReader::wholeNumber(const QJsonValue& value)
{
    // The parser keeps a number written without fraction or exponent as an exact 64-bit integer
    // and any other as a double; toInteger answers both, and 0 for a fraction or a value beyond
    // the range, which a real 0 tells apart by its double.
    if (!value.isDouble())
        return std::nullopt;
    const qint64 whole = value.toInteger();
    // For 0.5 the integer is 0 but the double is not, so there is no whole number; for a real 0
    // both are zero. A large id is settled by the first half and is never compared through a
    // rounded double.
    if (whole != 0 || value.toDouble() == 0.0)
        return whole;
    return std::nullopt;
}

// On success `error` is left untouched, so a caller judges by the result and not by the text. A
// well-formed list or a bare value at the top is refused with a message of its own.
std::optional<QJsonObject> JsonReader::parseObject(const QByteArray& bytes, QString* error)
{
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("not JSON: %1 at %2").arg(pe.errorString()).arg(pe.offset);
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return doc.object();
}
