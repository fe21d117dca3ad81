/*
 * Reads JSON text in place through a moving cursor, without building a tree, and writes JSON
 * straight into an output buffer. The caller drives the reader: it enters a level, calls nextKey()
 * or nextElement() until the answer is false, and takes exactly one value after each true, since
 * the next call expects a separator there. Open levels are flag bytes in m_levels. The first error
 * stays in m_error, and once ok() is false peek() answers Invalid, so loops run out and one check
 * at the end is enough. The writer keeps a single flag for the comma due before the next item.
 */
#include "utils/common/json_stream.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace {
namespace json_stream {

// Nesting beyond this is no reply of ours; it ends the reading instead of the stack.
constexpr int kDeepest = 512;
// What is known of an open level.
constexpr quint8 kObject = 1;
// Set once a first member was begun, after which the next one needs a comma. A list level has no
// kObject bit, so a fresh list is plain 0.
constexpr quint8 kHadMember = 2;

bool isWhole(double d)
{
    // Beyond 2^53 a double no longer tells neighbouring whole numbers apart. The limit also keeps
    // the cast to qint64 in integer() within range.
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 9007199254740992.0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace json_stream
}  // namespace

// Only pointers are kept, so the bytes must outlive the stream and the views that nextKey() and
// plainText() hand out.
JsonStream::JsonStream(QByteArrayView text)
    : m_begin(text.data()), m_at(text.data()), m_end(text.data() + text.size())
{
}

void JsonStream::skipSpace()
{
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

// Skips white space but takes nothing of the value, so it can be called repeatedly. The scan
// functions count on that skip: scanString(), for one, assumes that the cursor is on the opening
// quote. Only the first character decides, so "tru" is a Bool here and fails when it is scanned.
JsonStream::Type JsonStream::peek()
{
    if (!ok())
        return Type::Invalid;
    skipSpace();
    if (m_at == m_end)
        return Type::Invalid;
    switch (*m_at) {
    case '{': return Type::Object;
    case '[': return Type::Array;
    case '"': return Type::String;
    case 't':
    case 'f': return Type::Bool;
    case 'n': return Type::Null;
    default: return *m_at == '-' || json_stream::isDigit(*m_at) ? Type::Number : Type::Invalid;
    }
}

const char* JsonStream::typeName()
{
    switch (peek()) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::String: return "text";
    case Type::Array: return "list";
    case Type::Object: return "object";
    case Type::Invalid: return "nothing";
    }
    return "nothing";
}

bool JsonStream::enterObject()
{
    if (peek() != Type::Object) {
        syntaxError("an object was expected");
        return false;
    }
    // With 512 levels open the next one is refused; skipValue() opens its levels here too and so
    // keeps to the same limit.
    if (m_levels.size() >= json_stream::kDeepest) {
        syntaxError("too deeply nested");
        return false;
    }
    ++m_at;
    m_levels.append(json_stream::kObject);
    return true;
}

bool JsonStream::enterArray()
{
    if (peek() != Type::Array) {
        syntaxError("a list was expected");
        return false;
    }
    if (m_levels.size() >= json_stream::kDeepest) {
        syntaxError("too deeply nested");
        return false;
    }
    ++m_at;
    m_levels.append(0);
    return true;
}

// False means that the object closed, that an error occurred or that the innermost level is no
// object, so a caller's loop ends in each case and ok() must be asked afterwards. The closing
// brace also removes the level.
bool JsonStream::nextKey(QByteArrayView* key)
{
    if (!ok() || m_levels.isEmpty() || !(m_levels.last() & json_stream::kObject))
        return false;
    skipSpace();
    // The brace is looked for before the comma, so {} ends at once, while in {"a":1,} the comma is
    // taken first and the brace then fails as a missing key.
    if (m_at < m_end && *m_at == '}') {
        ++m_at;
        m_levels.removeLast();
        return false;
    }
    if (m_levels.last() & json_stream::kHadMember) {
        if (m_at == m_end || *m_at != ',') {
            syntaxError("a comma or a closing brace was expected");
            return false;
        }
        ++m_at;
        skipSpace();
    }
    m_levels.last() |= json_stream::kHadMember;
    if (m_at == m_end || *m_at != '"') {
        syntaxError("a key was expected");
        return false;
    }
    if (!scanKey(key))
        return false;
    skipSpace();
    if (m_at == m_end || *m_at != ':') {
        syntaxError("a colon was expected");
        return false;
    }
    // The cursor now stands behind the colon, and the caller must take or skip the value before it
    // asks for the next key.
    ++m_at;
    return true;
}

bool JsonStream::nextElement()
{
    if (!ok() || m_levels.isEmpty() || (m_levels.last() & json_stream::kObject))
        return false;
    skipSpace();
    if (m_at < m_end && *m_at == ']') {
        ++m_at;
        m_levels.removeLast();
        return false;
    }
    if (m_levels.last() & json_stream::kHadMember) {
        if (m_at == m_end || *m_at != ',') {
            syntaxError("a comma or a closing bracket was expected");
            return false;
        }
        // What follows the comma is not looked at: for [1,] the answer is true, and the error
        // comes when the caller tries to read a value at the bracket.
        ++m_at;
    }
    m_levels.last() |= json_stream::kHadMember;
    return true;
}

// Checks the skipped value as strictly as reading it would; passValue() is the quicker way that
// only looks for the end.
void JsonStream::skipValue()
{
    // Iteratively, so that a deep value costs no stack: read a value, then move on to the next
    // member of every level opened here until they have all closed.
    const qsizetype level = m_levels.size();
    while (ok()) {
        switch (peek()) {
        case Type::Object: enterObject(); break;
        case Type::Array: enterArray(); break;
        case Type::String: scanString(nullptr); break;
        case Type::Number: {
            double ignored = 0;
            scanNumber(&ignored);
            break;
        }
        case Type::Bool:
            // expectWord() records nothing and leaves the cursor in place on a mismatch, so the
            // second word can still be tried.
            if (!expectWord("true", 4) && !expectWord("false", 5))
                syntaxError("a bad word");
            break;
        case Type::Null: scanNull(); break;
        case Type::Invalid: syntaxError("a value was expected"); return;
        }
        // With {"a":[1]}, after the 1 is read nextElement() closes the list, then nextKey() closes
        // the object; the depth is back at `level`, `more` is still false and the value is done.
        // Had another member followed, `more` would send the outer loop on to its value.
        bool more = false;
        while (ok() && !more && m_levels.size() > level) {
            QByteArrayView ignored;
            more = (m_levels.last() & json_stream::kObject) ? nextKey(&ignored) : nextElement();
        }
        if (!more)
            return;
    }
}

// Finds only where the value ends: brackets are matched and texts are jumped over, but separators,
// numbers, escapes and UTF-8 inside are not checked, so [1 2] passes. A caller that needs the
// content checked uses skipValue().
void JsonStream::passValue()
{
    const Type type = peek();
    if (type == Type::Invalid) {
        syntaxError("a value was expected");
        return;
    }
    // peek() has looked at the first character only, and the rest of the word or number is not
    // checked here.
    if (type != Type::Object && type != Type::Array && type != Type::String) {
        // A number or a word: up to what follows it.
        while (m_at < m_end && !std::strchr(",}] \n\r\t", *m_at))
            ++m_at;
        return;
    }
    // The closing bracket each open level waits for.
    QVarLengthArray<char, 32> closers;
    // Runs ahead while m_at stays behind; the error paths set m_at first, because syntaxError()
    // takes its offset from there.
    const char* p = m_at;
    // The first pass takes the opening quote or bracket, which peek() has shown to exist. For a
    // plain text `closers` is still empty after it, so the loop ends there.
    do {
        const char c = *p++;
        if (c == '"') {
            // To the first quote not escaped: one after an even run of backslashes.
            while (true) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(m_end - p)));
                if (!quote) {
                    m_at = m_end;
                    syntaxError("a text is not closed");
                    return;
                }
                // The count stops at p, which lies behind the opening quote or the last escaped
                // one, so backslashes before an earlier quote are not counted twice. One backslash
                // makes the quote part of the text; two are an escaped backslash and the quote
                // closes.
                const char* run = quote;
                while (run > p && run[-1] == '\\')
                    --run;
                p = quote + 1;
                if ((quote - run) % 2 == 0)
                    break;
            }
        } else if (c == '{' || c == '[') {
            // Levels already entered and those met here count together, so the depth limit holds
            // for the document as a whole.
            if (m_levels.size() + closers.size() >= json_stream::kDeepest) {
                m_at = p - 1;
                syntaxError("too deeply nested");
                return;
            }
            closers.append(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            // A stack of expected closers, not a mere count, is what notices [} as a mismatch.
            if (closers.isEmpty() || closers.last() != c) {
                m_at = p - 1;
                syntaxError("a closing bracket does not match");
                return;
            }
            closers.removeLast();
        }
    } while (!closers.isEmpty() && p < m_end);
    m_at = p;
    if (!closers.isEmpty())
        syntaxError(closers.last() == '}' ? "an object is not closed" : "a list is not closed");
}

// The readers stop right behind the top value, so this is how a caller learns whether anything but
// white space follows it.
bool JsonStream::atEnd()
{
    skipSpace();
    return m_at == m_end;
}

bool JsonStream::scanNull()
{
    if (expectWord("null", 4))
        return true;
    syntaxError("a bad word");
    return false;
}

// The length is compared first, so memcmp stays inside the text. What follows the word is not
// looked at: in a list, nullx is taken as null and the x then fails as a missing comma.
bool JsonStream::expectWord(const char* word, qsizetype size)
{
    if (m_end - m_at < size || std::memcmp(m_at, word, static_cast<size_t>(size)) != 0)
        return false;
    m_at += size;
    return true;
}

// Gives m_end when nothing stops the run, so callers must compare with m_end before they look at
// the byte.
const char* JsonStream::runOfText(const char* p, bool* ascii) const
{
    // One look-up a byte for where a run of text stops (a quote, a backslash or a control
    // character); whether a byte was past ASCII is gathered on the way.
    static constexpr auto kStops = [] {
        std::array<bool, 256> stops{};
        for (int c = 0; c < 0x20; ++c)
            stops[size_t(c)] = true;
        stops['"'] = true;
        stops['\\'] = true;
        return stops;
    }();
    // Bytes are joined by OR, so the top bit of a single non-ASCII byte survives to the end and
    // lifts `seen` to 0x80 or more.
    uchar seen = 0;
    while (p < m_end && !kStops[static_cast<uchar>(*p)]) {
        seen |= static_cast<uchar>(*p);
        ++p;
    }
    if (ascii)
        *ascii = seen < 0x80;
    return p;
}

// The view points into the text itself or, for a key with escapes, into m_keyScratch, which the
// next such key overwrites. Use or copy it before asking for another key.
bool JsonStream::scanKey(QByteArrayView* key)
{
    ++m_at;  // the opening quote
    const char* start = m_at;
    m_at = runOfText(m_at, nullptr);
    if (m_at < m_end && *m_at == '"') {
        *key = QByteArrayView(start, m_at - start);
        ++m_at;
        return true;
    }
    // A key with escapes: decoded through a string (rare; our own texts write none).
    m_at = start - 1;
    // scanString() steps over the opening quote itself, hence the step back to it. Unclosed keys
    // and keys with control characters land here as well, and it records their error.
    QString decoded;
    if (!scanString(&decoded))
        return false;
    m_keyScratch = decoded.toUtf8();
    *key = m_keyScratch;
    return true;
}

// None means that the text has escapes, is faulty or is no text at all. Nothing is consumed or
// recorded then, so the caller can still turn to text(), which decodes it or words the error.
std::optional<QByteArrayView> JsonStream::plainText()
{
    if (peek() != Type::String)
        return std::nullopt;
    const char* start = m_at + 1;
    bool ascii = true;
    const char* p = runOfText(start, &ascii);
    if (p == m_end || *p != '"')
        return std::nullopt;
    const QByteArrayView bytes(start, p - start);
    if (!ascii && !bytes.isValidUtf8())
        return std::nullopt;
    m_at = p + 1;
    return bytes;
}

// Needs the cursor on the opening quote. With a null `out` the text is checked in full but not
// handed over.
bool JsonStream::scanString(QString* out)
{
    ++m_at;  // the opening quote
    // Filled only when the text has escapes; without (the usual case) the one run is the text.
    QString decoded;
    bool escaped = false;
    // For a\nb the first pass appends the run a and the escape adds a line feed; the second pass
    // appends b, meets the quote and hands `decoded` over.
    while (true) {
        const char* run = m_at;
        bool ascii = true;
        m_at = runOfText(m_at, &ascii);
        if (m_at < m_end && static_cast<uchar>(*m_at) < 0x20) {
            syntaxError("a control character in a text");
            return false;
        }
        if (m_at == m_end) {
            syntaxError("a text is not closed");
            return false;
        }
        // Checking piece by piece is sound: runs end at ASCII bytes, which never occur inside a
        // multi-byte UTF-8 character, so none is cut in two.
        const QByteArrayView piece(run, m_at - run);
        if (!ascii && !piece.isValidUtf8()) {
            syntaxError("a text is not UTF-8");
            return false;
        }
        if (*m_at == '"' && !escaped) {
            ++m_at;
            // For pure ASCII both conversions give the same text, and the Latin-1 one has nothing
            // to decode.
            if (out)
                *out = ascii ? QString::fromLatin1(piece) : QString::fromUtf8(piece);
            return true;
        }
        if (out)
            decoded += QString::fromUtf8(piece);
        if (*m_at == '"') {
            ++m_at;
            if (out)
                *out = std::move(decoded);
            return true;
        }
        // Only a backslash can be left here: control characters, the end of the text and the quote
        // were dealt with above.
        escaped = true;
        if (!scanEscape(&decoded))
            return false;
    }
}

bool JsonStream::scanEscape(QString* decoded)
{
    // The cursor is on the backslash, and both it and the letter after it must exist before they
    // are read.
    if (m_end - m_at < 2) {
        syntaxError("a text is not closed");
        return false;
    }
    const char e = m_at[1];
    m_at += 2;
    switch (e) {
    case '"': decoded->append(QLatin1Char('"')); return true;
    case '\\': decoded->append(QLatin1Char('\\')); return true;
    case '/': decoded->append(QLatin1Char('/')); return true;
    case 'b': decoded->append(QLatin1Char('\b')); return true;
    case 'f': decoded->append(QLatin1Char('\f')); return true;
    case 'n': decoded->append(QLatin1Char('\n')); return true;
    case 'r': decoded->append(QLatin1Char('\r')); return true;
    case 't': decoded->append(QLatin1Char('\t')); return true;
    case 'u': {
        // One UTF-16 unit; the two halves of a surrogate pair come as two escapes in a row.
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            // The end of the text gives -1 as well, so a cut-off escape fails like one with a
            // wrong digit.
            const int h = m_at + i < m_end ? json_stream::hexValue(m_at[i]) : -1;
            if (h < 0) {
                syntaxError("a bad \\u escape");
                return false;
            }
            // For 00e9 the unit goes 0, 0, 14 and then 14 * 16 + 9 = 233.
            unit = unit * 16 + h;
        }
        m_at += 4;
        decoded->append(QChar(static_cast<char16_t>(unit)));
        return true;
    }
    default: syntaxError("a bad escape"); return false;
    }
}

bool JsonStream::scanNumber(double* out)
{
    // The grammar of JSON, checked here: from_chars alone would take "inf", "1." or "+1".
    const char* start = m_at;
    // m_at moves only once the number is accepted, so an error names the offset where the number
    // starts.
    const char* p = m_at;
    // The digits as a whole number, while it stays exact; with the count of those after the point.
    std::uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    // Leading zeros do not count as significant: 0.05 leaves digits 5, significant 1 and decimals
    // 2. Nineteen digits still fit 64 bits; later ones are dropped, which does no harm because the
    // quick way below accepts at most 15.
    const auto take = [&](char c) {
        if (significant > 0 || c != '0')
            ++significant;
        digits = significant <= 19 ? digits * 10 + static_cast<std::uint64_t>(c - '0') : digits;
    };
    const bool negative = p < m_end && *p == '-';
    if (negative)
        ++p;
    // After a leading 0 no further digit is taken, so in a list 012 reads as 0 and the 1 then
    // fails as a missing comma.
    if (p < m_end && *p == '0') {
        ++p;
    } else if (p < m_end && json_stream::isDigit(*p)) {
        while (p < m_end && json_stream::isDigit(*p))
            take(*p++);
    } else {
        syntaxError("a bad number");
        return false;
    }
    if (p < m_end && *p == '.') {
        ++p;
        if (p == m_end || !json_stream::isDigit(*p)) {
            syntaxError("a bad number");
            return false;
        }
        while (p < m_end && json_stream::isDigit(*p)) {
            take(*p++);
            ++decimals;
        }
    }
    // Up to 15 digits and 22 decimals, the digits and the power of ten are both exact doubles, and
    // one division rounds as the full conversion does: prices and counts take this way.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // 101.25 arrives as digits 10125 with 2 decimals and becomes 10125 / 100. A number with an
    // exponent takes the full conversion, since `digits` and `decimals` leave the exponent out.
    if (significant <= 15 && decimals <= 22 && !(p < m_end && (*p == 'e' || *p == 'E'))) {
        const double value = static_cast<double>(digits) / kPowers[decimals];
        m_at = p;
        *out = negative ? -value : value;
        return true;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p == m_end || !json_stream::isDigit(*p)) {
            syntaxError("a bad number");
            return false;
        }
        while (p < m_end && json_stream::isDigit(*p))
            ++p;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(start, p, value);
    // from_chars must use up exactly the part checked above. A value such as 1e400 is refused as
    // out of range instead of becoming infinity.
    if (ec != std::errc() || end != p) {
        syntaxError(ec == std::errc::result_out_of_range ? "a number out of range" : "a bad number");
        return false;
    }
    m_at = p;
    *out = value;
    return true;
}

// False stands for an accepted null as well as for an error, and ok() tells them apart. In both
// cases `out` keeps what it held, so a default set beforehand survives. With Null::Absent the null
// is consumed; otherwise it is a wrong type. number() and integer() follow the same rules.
bool JsonStream::text(QByteArrayView key, QString* out, Null null)
{
    const Type type = peek();
    if (type == Type::String)
        return scanString(out);
    if (type == Type::Null && null == Null::Absent) {
        scanNull();
        return false;
    }
    wrongType(key, "text");
    return false;
}

bool JsonStream::number(QByteArrayView key, double* out, Null null)
{
    const Type type = peek();
    if (type == Type::Number)
        return scanNumber(out);
    if (type == Type::Null && null == Null::Absent) {
        scanNull();
        return false;
    }
    wrongType(key, "number");
    return false;
}

bool JsonStream::integer(QByteArrayView key, qint64* out, Null null)
{
    const Type type = peek();
    if (type == Type::Null && null == Null::Absent) {
        scanNull();
        return false;
    }
    double value = 0;
    if (type != Type::Number) {
        wrongType(key, "a whole number");
        return false;
    }
    if (!scanNumber(&value))
        return false;
    // The value decides, not the spelling: 5.0 and 5e2 are whole, 2.5 is not.
    if (!json_stream::isWhole(value)) {
        fail(QStringLiteral("key \"%1\" should be a whole number but is %2").arg(QString::fromUtf8(key)).arg(value));
        return false;
    }
    *out = static_cast<qint64>(value);
    return true;
}

void JsonStream::fail(const QString& why)
{
    // After an error the cursor may stand in the middle of a value, so later messages would only
    // describe its consequences.
    if (m_error.isEmpty())
        m_error = why;
}

// nextKey() hands out whatever keys the text has and knows nothing of required ones, so it is for
// the caller to report an absent key.
void JsonStream::missing(QByteArrayView key)
{
    fail(QStringLiteral("key \"%1\" is missing").arg(QString::fromUtf8(key)));
}

void JsonStream::wrongType(QByteArrayView key, const char* expected)
{
    if (!ok())
        return;
    // With no value at all, as in {"a":}, the text itself is broken, and this is reported with its
    // offset rather than as a wrong type.
    if (peek() == Type::Invalid) {
        syntaxError("a value was expected");
        return;
    }
    fail(QStringLiteral("key \"%1\" should be %2 but is %3")
             .arg(QString::fromUtf8(key), QLatin1String(expected), QLatin1String(typeName())));
}

void JsonStream::syntaxError(const char* what)
{
    // The offset counts bytes from the start of the text, not characters.
    fail(QStringLiteral("not JSON: %1 at %2").arg(QLatin1String(what)).arg(m_at - m_begin));
}

// Call it only after a failure: with no error recorded, the context alone would become one. Calls
// from the inner model outwards put the outermost place first.
void JsonStream::prefixError(const QString& context)
{
    // Syntax errors name their offset, which says more than the place in the model.
    if (!m_error.startsWith(QLatin1String("not JSON")))
        m_error = context + QStringLiteral(": ") + m_error;
}

// Runs before each item, while a finished value or container sets the flag again. In {"a":1,"b":2}
// the key a finds it clear, the 1 sets it, and the key b writes the comma. Nesting is not checked,
// so begin and end calls must be paired by the caller.
void JsonWriter::separate()
{
    if (m_needComma)
        m_out.append(',');
    m_needComma = false;
}

void JsonWriter::beginObject()
{
    separate();
    m_out.append('{');
}

void JsonWriter::endObject()
{
    // No separate() here, as it would put a comma before the brace. The flag set below makes the
    // closed object count as a finished item of the level around it.
    m_out.append('}');
    m_needComma = true;
}

void JsonWriter::beginArray()
{
    separate();
    m_out.append('[');
}

void JsonWriter::endArray()
{
    m_out.append(']');
    m_needComma = true;
}

// The name is copied without escaping, so it must be ASCII without quotes, backslashes or control
// characters. The flag stays clear afterwards, which lets the value follow the colon without a
// comma.
void JsonWriter::key(QLatin1StringView key)
{
    separate();
    m_out.append('"');
    m_out.append(key.data(), key.size());
    m_out.append("\":", 2);
}

void JsonWriter::value(const QString& text)
{
    separate();
    // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so the loop can test single
    // bytes and never mistakes part of a character for a quote.
    const QByteArray utf8 = text.toUtf8();
    m_out.append('"');
    const char* run = utf8.constData();
    const char* end = run + utf8.size();
    for (const char* p = run; p < end; ++p) {
        const auto c = static_cast<uchar>(*p);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Unescaped stretches are copied in one piece: for a"b the run a goes out here, then the
        // escaped quote, and b follows after the loop.
        m_out.append(run, p - run);
        run = p + 1;
        switch (c) {
        case '"': m_out.append("\\\"", 2); break;
        case '\\': m_out.append("\\\\", 2); break;
        case '\b': m_out.append("\\b", 2); break;
        case '\f': m_out.append("\\f", 2); break;
        case '\n': m_out.append("\\n", 2); break;
        case '\r': m_out.append("\\r", 2); break;
        case '\t': m_out.append("\\t", 2); break;
        default: {
            static const char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            m_out.append(escaped, 6);
        }
        }
    }
    m_out.append(run, end - run);
    m_out.append('"');
    m_needComma = true;
}

void JsonWriter::value(double number)
{
    // JSON has no form for NaN or infinity. null() writes its own separator, so this must come
    // before separate().
    if (!std::isfinite(number)) {
        null();
        return;
    }
    separate();
    // Room enough: the longest shortest form of a double, such as -1.7976931348623157e+308, has 24
    // characters.
    char buffer[32];
    // The shortest form that reads back exactly; whole numbers without a fraction, and a zero
    // without its sign (a document reads "-0" as 0).
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number == 0 ? 0.0 : number);
    m_out.append(buffer, ec == std::errc() ? end - buffer : 0);
    m_needComma = true;
}

void JsonWriter::value(qint64 number)
{
    separate();
    // The longest value, -9223372036854775808, takes 20 characters. Written as an integer it keeps
    // each digit, which a double would lose beyond 2^53.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    m_out.append(buffer, ec == std::errc() ? end - buffer : 0);
    m_needComma = true;
}

void JsonWriter::null()
{
    separate();
    m_out.append("null", 4);
    m_needComma = true;
}
