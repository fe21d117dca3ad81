#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// Strict reading of server JSON: each call reads one key of the expected type or records why it
// could not. A model's fromJson reads its keys and then asks ok(); the first error is kept, so a
// bad reply becomes one clean failure message instead of a crash or a half-filled model.
class JsonReader final {
public:
    explicit JsonReader(const QJsonObject& object, QString context = {});
    // The reader of element `index` of the list under `listKey`; its context is only spelt out
    // when an error needs it (lists of thousands of rows are read at every start).
    JsonReader(const QJsonObject& object, const QString& listKey, qsizetype index);

    // Required keys: absent, null or of another type is an error. Whole numbers are 64-bit and
    // exact (ids beyond 2^53 keep every digit); a fraction or a value beyond the range is an error.
    QString text(const QString& key);
    qint64 integer(const QString& key);
    // A number cut to its whole part (86.7 reads 86); one beyond the 64-bit range is an error.
    qint64 integerCut(const QString& key);
    double number(const QString& key);
    QJsonObject object(const QString& key);
    QJsonArray array(const QString& key);

    // Optional keys: absent or null gives the fallback; present with another type is an error.
    QString optText(const QString& key, const QString& fallback = {});
    qint64 optInteger(const QString& key, qint64 fallback = 0);
    double optNumber(const QString& key, double fallback = 0.0);
    std::optional<qint64> maybeInteger(const QString& key);
    // For fields of type int: a whole number beyond the int range is an error, never cut short.
    int optInt(const QString& key, int fallback = 0);
    std::optional<int> maybeInt(const QString& key);
    std::optional<double> maybeNumber(const QString& key);
    std::optional<QString> maybeText(const QString& key);

    // Servers write some fields as a text one day and a number the next: these take either.
    // A number becomes its shortest text ("0", "12.5"); a text must read as a number for numberOrText.
    QString textOrNumber(const QString& key, const QString& fallback = {});
    double numberOrText(const QString& key, double fallback = 0.0);

    // A required list of objects, each read by `T::read(JsonReader&)`; one bad element fails the reader.
    template <class T>
    QList<T> listOf(const QString& key)
    {
        QList<T> out;
        const QJsonArray items = array(key);
        out.reserve(items.size());
        for (qsizetype i = 0; i < items.size() && ok(); ++i) {
            if (!items[i].isObject()) {
                fail(QStringLiteral("%1[%2] is not an object").arg(key).arg(i));
                break;
            }
            JsonReader item(items[i].toObject(), key, i);
            T value = T::read(item);
            if (!item.ok()) {
                fail(item.error());
                break;
            }
            out.append(std::move(value));
        }
        return out;
    }

    // Reads a whole object as T; nullopt with the reason when it does not fit.
    template <class T>
    static std::optional<T> readObject(const QJsonObject& object, QString* error = nullptr)
    {
        JsonReader reader(object);
        T value = T::read(reader);
        if (!reader.ok()) {
            if (error)
                *error = reader.error();
            return std::nullopt;
        }
        return value;
    }

    // A list of models written back as a JSON list, each by its toJson().
    template <class T>
    static QJsonArray arrayOf(const QList<T>& list)
    {
        QJsonArray out;
        for (const T& item : list)
            out.append(item.toJson());
        return out;
    }

    bool has(const QString& key) const;
    // The value under `key` as it came (undefined when absent), for fields kept in their text form.
    QJsonValue value(const QString& key) const { return m_object.value(key); }
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    void fail(const QString& why);

    // The text form of any JSON value as servers mean it: 0 is "0", null is "null", and a whole
    // number keeps all its digits ("1234567890123456789").
    static QString textForm(const QJsonValue& value);
    // A JSON number as an exact 64-bit whole number; none for a fraction, a value beyond the
    // range or anything that is not a number.
    static std::optional<qint64> wholeNumber(const QJsonValue& value);
    // Decodes a whole JSON text; nullopt with the reason when it is not an object.
    static std::optional<QJsonObject> parseObject(const QByteArray& bytes, QString* error = nullptr);

private:
    QJsonValue required(const QString& key, QJsonValue::Type type, const char* typeName);
    bool wrongType(const QString& key, const QJsonValue& value, const char* typeName);
    // `value` (a number) as a whole number within [min, max], or none and the reason recorded.
    std::optional<qint64> wholeIn(const QString& key, const QJsonValue& value, qint64 min, qint64 max);
    std::optional<qint64> maybeWholeIn(const QString& key, qint64 min, qint64 max);

    QJsonObject m_object;
    QString m_context;
    qsizetype m_index = -1;  // with m_context as the list's key
    QString m_error;
};
