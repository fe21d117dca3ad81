#pragma once

#include "common/text_editing_value.h"

// The rule of the typed money amounts (deposit notice, withdrawal): only digits and points stay,
// a leading point becomes "0.", more than two decimals refuse the edit and a second point cuts
// the text after the first decimals. It keeps no state between edits; the caret ends up at the
// end of the kept text.
class InputFormat final {
public:
    static TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue);
};
