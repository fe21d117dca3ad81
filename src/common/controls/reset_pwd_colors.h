#pragma once

#include "common/controls/color_ref.h"

// The colours of the two password-reset dialogs. Unlike the login window they follow the theme,
// so most are keys of the theme's colour table.
namespace ResetPwdColors {

inline ColorRef background() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
// Row labels and the caret.
inline ColorRef label() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
inline ColorRef fieldText() { return ColorRef::key("#COLOR_FFFFFF_222222"); }
// The outlines of a field: enabled, focused, disabled.
inline ColorRef fieldBorder() { return ColorRef::key("#COLOR_4F535A_B9B9B9"); }
inline ColorRef fieldBorderFocused() { return ColorRef::fixed(0xFFC29B46); }
inline ColorRef fieldBorderDisabled() { return ColorRef::fixed(0xFF323436); }
// The read-only boxes of the trade-password dialog (e-mail address and account).
inline ColorRef boxBorder() { return ColorRef::key("#COLOR_4F535A_B9B9B9"); }
inline ColorRef boxText() { return ColorRef::key("COLOR_EEEEEE_222222"); }
// The confirm button: gold in both themes, a dark caption.
inline ColorRef button() { return ColorRef::key("#COLOR_F4B019_F2BE49"); }
inline ColorRef buttonText() { return ColorRef::fixed(0xFF222222); }

}  // namespace ResetPwdColors
