#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

// Strict reading of a JSON text straight into models, without a document in between: for the
// large texts read at every start (the cached stock universe). It follows the rules of
// JsonReader: a model reads its keys through text(), integer() and the others, which check the
// type and record the first error; absent optional keys and null keep their fallback. Anything
// that is not JSON stops the reading with the reason and the offset.
class JsonStream final {
public:
    enum class Type {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
        Invalid,  // the end of the text, or a byte that starts no value
    };
    // Whether null reads as an absent optional key or is an error (a required key).
    enum class Null {
        Absent,
        Fails,
    };

    explicit JsonStream(QByteArrayView text);

    // The type of the next value.
    Type peek();
    // Objects: enterObject(), then nextKey() until it answers false at the closing brace; every
    // key's value must be read or skipped before the next key.
    bool enterObject();
    bool nextKey(QByteArrayView* key);
    // Lists: enterArray(), then one value after each nextElement() that answers true.
    bool enterArray();
    bool nextElement();
    void skipValue();
    // Passes over the next value by its brackets and quotes alone: every text must end and every
    // list and object must close with its own bracket, but numbers, words, separators and the
    // UTF-8 of texts are not checked. For a large value whose content is read, and checked, by
    // whoever needs it (the universe inside a reply whose envelope alone is read here).
    void passValue();
    // Only white space is left.
    bool atEnd();

    // The value of `key` (as given by nextKey) as the expected type. True when a value was
    // stored; false for null read as absent and on an error, which names the key.
    bool text(QByteArrayView key, QString* out, Null null = Null::Fails);
    bool number(QByteArrayView key, double* out, Null null = Null::Fails);
    bool integer(QByteArrayView key, qint64* out, Null null = Null::Fails);
    // The bytes of a text without escapes, checked as text() checks them, and the stream past it.
    // Nothing, with the stream where it was, for anything else (a text with escapes, null, another
    // type): text() then reads it, or names what is wrong. Lets a reader share or look up equal
    // texts before it makes a string of them.
    std::optional<QByteArrayView> plainText();
    // A list of objects, each read by `T::read(JsonStream&)` (which enters the object itself);
    // one bad element fails the reading, its place named in the error.
    template <class T>
    QList<T> listOf(QByteArrayView key)
    {
        QList<T> out;
        if (peek() != Type::Array) {
            wrongType(key, "list");
            return out;
        }
        enterArray();
        while (nextElement()) {
            if (peek() == Type::Invalid) {
                syntaxError("a value was expected");
                break;
            }
            if (peek() != Type::Object) {
                fail(QStringLiteral("%1[%2] is not an object").arg(QString::fromUtf8(key)).arg(out.size()));
                break;
            }
            T value = T::read(*this);
            if (!ok()) {
                prefixError(QStringLiteral("%1[%2]").arg(QString::fromUtf8(key)).arg(out.size()));
                break;
            }
            out.append(std::move(value));
        }
        return out;
    }

    // Records `why` unless an error is already recorded; the reading stops.
    void fail(const QString& why);
    void missing(QByteArrayView key);
    void wrongType(QByteArrayView key, const char* expected);
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    void skipSpace();
    void syntaxError(const char* what);
    void prefixError(const QString& context);
    bool scanString(QString* out);
    // The end of a run of text from `p`: the first quote, backslash or control character, or the
    // end of the input; `ascii` (when given) tells whether every byte before it is below 0x80.
    const char* runOfText(const char* p, bool* ascii) const;
    bool scanEscape(QString* decoded);
    bool scanKey(QByteArrayView* key);
    bool scanNumber(double* out);
    bool scanNull();
    bool expectWord(const char* word, qsizetype size);
    const char* typeName();

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    // Per open level: whether it is an object and whether it already had a member.
    QVarLengthArray<quint8, 16> m_levels;
    QByteArray m_keyScratch;  // a key written with escapes, decoded
    QString m_error;
};

// Compact JSON written in the caller's key order, the counterpart of JsonStream.
class JsonWriter final {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(QLatin1StringView key);
    void value(const QString& text);
    // A finite number in its shortest form that reads back the same; NaN and infinities as null.
    void value(double number);
    void value(qint64 number);
    void value(int number) { value(static_cast<qint64>(number)); }
    void null();

    QByteArray take() { return std::move(m_out); }
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }

private:
    void separate();

    QByteArray m_out;
    bool m_needComma = false;
};
