#include "common/input_format.h"

TextEditingValue InputFormat::formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    // Only ASCII digits and points: the "," separators of the shown text go too, and so do
    // full-width digits, which would not read as a number later.
    QString kept;
    kept.reserve(newValue.text.size());
    for (const QChar ch : newValue.text) {
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.'))
            kept.append(ch);
    }
    if (kept.startsWith(QLatin1Char('.'))) {
        kept = QStringLiteral("0.");
    } else if (const qsizetype point = kept.indexOf(QLatin1Char('.')); point >= 0) {
        if (kept.size() - point - 1 > 2)
            return TextEditingValue::withCaret(oldValue.text, int(oldValue.text.size()));
        const qsizetype second = kept.indexOf(QLatin1Char('.'), point + 1);
        if (second >= 0)
            kept.truncate(second);
    }
    return TextEditingValue::withCaret(kept, int(kept.size()));
}
