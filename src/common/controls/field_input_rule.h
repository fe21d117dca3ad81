#pragma once

#include <optional>

#include <QString>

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
    // Why a paste was not taken, one text for each kind of field: whole numbers (`decimals` 0)
    // and numbers with decimals.
    static QString pasteRefusal(int decimals);
};
