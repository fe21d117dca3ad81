/*
 * Filters each edit through a chain of checks in which the first that applies decides, so their
 * order matters. The outcome is the new text, a fixed replacement or the old value.
 */
#include "common/precision_limit_formatter.h"

#include "utils/common/console.h"

PrecisionLimitFormatter::PrecisionLimitFormatter(int decimals, const QString& pattern)
    : m_decimals(decimals < 0 ? 0 : decimals), m_pattern(pattern)
{
}

TextEditingValue PrecisionLimitFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                           const TextEditingValue& newValue) const
{
    Console::print(QStringLiteral("oldValue:") + oldValue.text);
    Console::print(QStringLiteral("newValue:") + newValue.text);
    const QString& text = newValue.text;
    const QLatin1Char point('.');
    const QLatin1Char zero('0');

    // Whatever follows the point is dropped: a pasted ".57" becomes "0." with the caret at its
    // end.
    if (text.startsWith(point))
        return TextEditingValue::withCaret(QStringLiteral("0."), 2);
    // Clearing the field must pass before the pattern, which may not match empty text.
    if (text.isEmpty())
        return TextEditingValue{};
    if (!m_pattern.match(text).hasMatch())
        return oldValue;
    if (text.startsWith(zero) && text.size() > 1 && text.at(1) >= zero && text.at(1) <= QLatin1Char('9'))
        return TextEditingValue::withCaret(QStringLiteral("0"), 1);
    if (text.startsWith(zero) && m_decimals == 0)
        return TextEditingValue::withCaret(QStringLiteral("0"), 1);
    const qsizetype points = text.count(point);
    if (points > 1)
        return oldValue;
    // With 2 decimals, "1.234" has 5 - 1 - 1 = 3 digits after the point and is refused.
    if (points == 1 && text.size() - text.indexOf(point) - 1 > m_decimals)
        return oldValue;
    return newValue;
}
