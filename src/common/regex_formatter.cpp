#include "common/regex_formatter.h"

namespace {
namespace regex_formatter {

// The white space of browser regular expressions, written as the inside of a character class:
// tab, line feed, vertical tab, form feed, carriage return, space, no-break space, the Unicode
// space separators, the line and paragraph separators and the byte-order mark.
const QString kWhiteSpaceInside = QStringLiteral(
    "\\t\\n\\x{000B}\\f\\r \\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}"
    "\\x{3000}\\x{FEFF}");

// PCRE's "\s" knows neither U+FEFF nor, without the Unicode option, U+3000, and its "$" also
// matches before a final line feed; both are rewritten to the browser meaning.
QString toPcre(const QString& pattern)
{
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern.at(++i);
            if (next == QLatin1Char('s'))
                out += inClass ? kWhiteSpaceInside : QLatin1Char('[') + kWhiteSpaceInside + QLatin1Char(']');
            else if (next == QLatin1Char('S') && !inClass)
                out += QStringLiteral("[^") + kWhiteSpaceInside + QLatin1Char(']');
            else
                out += c + QString(next);
            continue;
        }
        if (c == QLatin1Char('[') && !inClass)
            inClass = true;
        else if (c == QLatin1Char(']') && inClass)
            inClass = false;
        if (c == QLatin1Char('$') && !inClass)
            out += QStringLiteral("\\z");
        else
            out += c;
    }
    return out;
}

}  // namespace regex_formatter
}  // namespace

RegexFormatter::RegexFormatter(const QString& pattern) : m_pattern(regex_formatter::toPcre(pattern)) {}

RegexFormatter RegexFormatter::noWhiteSpace()
{
    return RegexFormatter(QStringLiteral("^[^\\s]*$"));
}

bool RegexFormatter::accepts(const QString& text) const
{
    return m_pattern.match(text).hasMatch();
}

TextEditingValue RegexFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                  const TextEditingValue& newValue) const
{
    if (newValue.text.isEmpty())
        return TextEditingValue{};
    return accepts(newValue.text) ? newValue : oldValue;
}
