#pragma once

#include "common/controls/color_ref.h"

// The colours of the account-safety tab, its placeholders and its dialogs that the other tabs do
// not use.
namespace AccountSafetyColors {

// The placeholders keep the dark look in both themes.
inline ColorRef placeholderBackground() { return ColorRef::fixed(0xFF1E1F22); }
inline ColorRef placeholderText() { return ColorRef::fixed(0xFF67737D); }
inline ColorRef placeholderBorder() { return ColorRef::fixed(0xFFF4B019); }
inline ColorRef placeholderLabel() { return ColorRef::fixed(0xFFFCBD31); }

}  // namespace AccountSafetyColors
