#pragma once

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
};
