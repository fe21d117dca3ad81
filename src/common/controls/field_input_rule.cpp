/*
 * Filters the edits of a text field and judges figures put in as a whole. apply sends an edit
 * through limitLength and, for numeric fields, on through keepOnly and PrecisionLimitFormatter,
 * with the caret and selection travelling beside the text. The figure checks stand apart from that
 * chain: they accept or refuse a figure and word the refusal, but change no field value.
 */
#include "common/controls/field_input_rule.h"

#include <vector>

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "common/amount_text.h"
#include "common/precision_limit_formatter.h"
#include "utils/translation/translator.h"

namespace {
namespace field_input_rule {

// The UTF-16 offset where the first `count` characters of `text` end.
qsizetype offsetAfterCharacters(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype offset = 0;
    for (int i = 0; i < count; ++i) {
        // For "a😀b" and a count of 2 the boundaries are 1 and 3, so the result is 3 UTF-16 units.
        // A text with fewer characters ends the loop at its own end.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        offset = next;
    }
    return offset;
}

int clampOffset(int offset, qsizetype size)
{
    // Negative offsets pass through unchanged instead of becoming a position in the text.
    if (offset < 0)
        return offset;
    return offset > size ? int(size) : offset;
}

}  // namespace field_input_rule
}  // namespace

TextEditingValue FieldInputRule::apply(const TextEditingValue& oldValue, const TextEditingValue& newValue) const
{
    TextEditingValue value = limitLength(oldValue, newValue, maxTextCount);
    if (!isNumber)
        return value;
    // The length limit has already counted characters that are dropped here: with a limit of 5,
    // "12ab345" typed into an empty field is cut to "12ab3" and leaves this step as "123".
    value = keepOnly(value, isDecimal ? QStringLiteral("[0-9.]") : QStringLiteral("[0-9]"));
    return PrecisionLimitFormatter(digitInt, QStringLiteral("[0-9]")).formatEditUpdate(oldValue, value);
}

int FieldInputRule::characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

TextEditingValue FieldInputRule::limitLength(const TextEditingValue& oldValue, const TextEditingValue& newValue,
                                             int maxLength)
{
    // A negative maxLength switches the limit off.
    if (maxLength < 0 || characterCount(newValue.text) <= maxLength)
        return newValue;
    // With a bare caret in a full field the edit is refused whole, so typing in the middle does
    // not push out the last character. If a selection was being replaced, the new text is cut
    // instead.
    if (characterCount(oldValue.text) == maxLength && oldValue.selectionBase == oldValue.selectionExtent)
        return oldValue;
    TextEditingValue cut = newValue;
    cut.text = newValue.text.left(field_input_rule::offsetAfterCharacters(newValue.text, maxLength));
    cut.selectionBase = field_input_rule::clampOffset(newValue.selectionBase, cut.text.size());
    cut.selectionExtent = field_input_rule::clampOffset(newValue.selectionExtent, cut.text.size());
    // The composing range is dropped because its offsets may lie beyond the cut.
    cut.composingStart = -1;
    cut.composingEnd = -1;
    return cut;
}

TextEditingValue FieldInputRule::keepOnly(const TextEditingValue& value, const QString& allowed)
{
    const QRegularExpression pattern(QStringLiteral("^") + allowed + QStringLiteral("$"));
    const QString& text = value.text;
    // keptBefore[i]: how many UTF-16 units of the first i stay, so an offset moves with its text.
    std::vector<int> keptBefore(size_t(text.size()) + 1, 0);
    TextEditingValue kept = value;
    kept.text.clear();
    kept.composingStart = -1;
    kept.composingEnd = -1;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate is taken together with the unit after it, so a pair is kept or dropped
        // whole.
        const qsizetype width = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, width);
        const bool keep = pattern.match(ch).hasMatch();
        if (keep)
            kept.text += ch;
        // For "1a2" with digits allowed, keptBefore becomes 0, 1, 1, 2: a caret after the "a", at
        // offset 2, moves to 1.
        for (qsizetype j = 1; j <= width; ++j)
            keptBefore[size_t(i + j)] = keptBefore[size_t(i)] + (keep ? int(j) : 0);
        i += width;
    }
    const auto move = [&](int offset) {
        // The offset is clamped before it is used as an index, since one past the text would read
        // beyond keptBefore.
        return offset < 0 ? offset : keptBefore[size_t(field_input_rule::clampOffset(offset, text.size()))];
    };
    kept.selectionBase = move(value.selectionBase);
    kept.selectionExtent = move(value.selectionExtent);
    return kept;
}

std::optional<QString> FieldInputRule::pastedFigure(const QString& text, int decimals)
{
    // ASCII digits only: a full-width digit or another script's would not read as a number later.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    // Accepts "1,234.5" but neither "12,34" nor "0,123".
    static const QRegularExpression grouped(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,2}(,[0-9]{3})+(\\.[0-9]+)?")));
    const QString figure = text.trimmed();
    if (!plain.match(figure).hasMatch() && !grouped.match(figure).hasMatch())
        return std::nullopt;
    QString bare = figure;
    bare.remove(QLatin1Char(','));
    // With decimals 2, "1,234.567" becomes "1234.567", whose point at 4 leaves 8 - 4 - 1 = 3
    // digits, so it is refused. With decimals 0 a point always refuses the figure, because the
    // patterns demand a digit after it.
    if (const qsizetype point = bare.indexOf(QLatin1Char('.')); point >= 0 && bare.size() - point - 1 > decimals)
        return std::nullopt;
    return bare;
}

bool FieldInputRule::carriedAsNumber(const QString& figure, int decimals)
{
    if (decimals > 0)
        return AmountText::carriedByNumber(figure);
    bool ok = false;
    // Only the flag matters: it turns false above 9223372036854775807 and for a figure with a
    // point.
    figure.toLongLong(&ok);
    return ok;
}

bool FieldInputRule::carries(FigureCarriage carriage, const QString& figure, int decimals)
{
    switch (carriage) {
    case FigureCarriage::Number:
        return carriedAsNumber(figure, decimals);
    case FigureCarriage::Text:
        return true;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when one is added.
    return false;
}

QString FieldInputRule::refusalText(Refusal refusal, int decimals)
{
    switch (refusal) {
    case Refusal::Malformed:
        if (decimals <= 0)
            return Translator::tr(QStringLiteral("粘贴内容不是整数"));
        return Translator::trArgs(QStringLiteral("粘贴内容不是数字"), {QString::number(decimals)});
    case Refusal::TooLarge:
        return Translator::tr(QStringLiteral("数字超出栏位范围"));
    }
    return {};
}
