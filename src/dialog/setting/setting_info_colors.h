/*
 * Names the colours by their use, so that widgets ask for a purpose and not for a value. A colour
 * made with key() is looked up by its string, while one made with fixed() carries its value
 * directly. Callers hand the result to ThemeRole or resolve it while painting.
 */
#pragma once

#include "common/controls/color_ref.h"

// The colours of the settings' basic-information and version tabs and of the change dialogs.
namespace SettingInfoColors {

inline ColorRef pageBackground() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef dialogBackground() { return ColorRef::key("COLOR_111111_EEF1F3"); }
inline ColorRef accentBar() { return ColorRef::fixed(0xFFF4B019); }
inline ColorRef heading() { return ColorRef::key("#COLOR_C5CDD8_222222"); }
inline ColorRef text() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef gold() { return ColorRef::fixed(0xFFFCBD31); }
inline ColorRef cardBorder() { return ColorRef::key("COLOR_292D32_EEF1F3"); }
inline ColorRef boxBorder() { return ColorRef::key("COLOR_323436_B9B9B9"); }
// The leading # belongs to the lookup string, as in heading() and goldButton(); the other keys
// have none.
inline ColorRef inputBorder() { return ColorRef::key("#COLOR_4F535A_B9B9B9"); }
inline ColorRef inputFocus() { return ColorRef::fixed(0xFFC29B46); }
inline ColorRef blue() { return ColorRef::fixed(0xFF2992E4); }
inline ColorRef modifyBorder() { return ColorRef::key("COLOR_1E6FAF_2992E4"); }
inline ColorRef goldButton() { return ColorRef::key("#COLOR_F4B019_F2BE49"); }
inline ColorRef goldButtonText() { return ColorRef::fixed(0xFF222222); }
// Uses the same key as boxBorder() but stands alone: changing one leaves the other as it is.
inline ColorRef outline() { return ColorRef::key("COLOR_323436_B9B9B9"); }

}  // namespace SettingInfoColors
