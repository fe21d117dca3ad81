#pragma once

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"

// The colours of the deposit dialogs: theme keys where they follow the theme, the fixed blue and
// yellow of the design where they keep one look.
namespace DepositColors {

inline ColorRef background() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef header() { return ControlColors::titleBarBackground(); }
inline ColorRef divider() { return ColorRef::key("COLOR_111111_EEF1F3"); }
// Texts of the forms and lists.
inline ColorRef text() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef label() { return ControlColors::detailsLabel(); }
inline ColorRef hint() { return ControlColors::detailsHint(); }
inline ColorRef note() { return ColorRef::key("#COLOR_67737D_A5ADB5"); }
inline ColorRef border() { return ControlColors::detailsBorder(); }
inline ColorRef tableBorder() { return ColorRef::key("#COLOR_323436_DCDCDC"); }
inline ColorRef startTitle() { return ColorRef::key("COLOR_EEEEEE_222222"); }
// The chip of a deposit that arrived, and of one still being credited.
inline ColorRef deposited() { return ColorRef::fixed(0xFF2992E4); }
inline ColorRef crediting() { return ColorRef::fixed(0xFFFCBD31); }
// The link to the receiving accounts.
inline ColorRef link() { return ColorRef::fixed(0xFFFCBD31); }
inline ColorRef submitBackground() { return ControlColors::tipButtonBackground(); }
inline ColorRef submitText() { return ControlColors::tipButtonText(); }
inline ColorRef popupBackground() { return ControlColors::titleBarBackground(); }

}  // namespace DepositColors
