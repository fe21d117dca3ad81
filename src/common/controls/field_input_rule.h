#pragma once

#include <optional>

#include <QString>

#include "common/controls/figure_carriage.h"
#include "common/text_editing_value.h"

// The input rules of a labelled text field, applied to every edit in this order: at most
// `maxTextCount` characters; for numeric fields only digits (and "." for decimal ones) are kept;
// then the precision rule with `digitInt` decimals. Each step sees the previous value and the
// proposal the step before it produced, as a chain of input formatters does.
class FieldInputRule final {
public:
    bool isNumber = false;
    bool isDecimal = true;
    int maxTextCount = 20;
    int digitInt = 2;

    TextEditingValue apply(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;

    // Characters are what a user sees as one (a surrogate pair or an emoji sequence counts once).
    // A proposal over the limit keeps the old value when that was already full, else it is cut.
    static TextEditingValue limitLength(const TextEditingValue& oldValue, const TextEditingValue& newValue, int maxLength);
    // Removes every character that `allowed` (one character class) does not match; the caret and
    // the selection move with the text that stays.
    static TextEditingValue keepOnly(const TextEditingValue& value, const QString& allowed);
    static int characterCount(const QString& text);

    // A figure put in at once (pasted, dropped), read as the number it shows: digits, "," only
    // between whole groups of three, and, when `decimals` is above 0, a point with one to
    // `decimals` digits after it; blanks around it are no part of it. The figure without its
    // separators, or nothing for any other text (a sign, an exponent, a second point, a letter,
    // a decimal too many): a pasted figure is taken as it reads or not at all, never mended.
    static std::optional<QString> pastedFigure(const QString& text, int decimals);
    // Whether a number of the field's kind carries `figure` (digits with at most one point, no
    // separators) as the very figure it reads: a whole number (`decimals` 0) within a signed
    // 64-bit count, a number with decimals as a double. What a field may take whose figure is
    // kept or sent as a number.
    static bool carriedAsNumber(const QString& figure, int decimals);
    // Whether a request that carries its figure as `carriage` sends `figure` as it reads: any
    // figure as text, as a number what carriedAsNumber allows.
    static bool carries(FigureCarriage carriage, const QString& figure, int decimals);

    // The rule a figure put into a number field broke, each told in its own words.
    enum class Refusal {
        Malformed,  // no number of the field's kind: a sign, a letter, a decimal too many
        TooLarge,   // past the field's length, or past what the number it is kept as carries
    };
    // The toast of `refusal`; a malformed one names the field's kind: whole numbers (`decimals`
    // 0) or numbers with at most `decimals` decimals.
    static QString refusalText(Refusal refusal, int decimals);
};
