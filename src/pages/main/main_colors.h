#pragma once

#include "common/controls/color_ref.h"

// The colours of the main window that the design fixes for both themes, and the theme keys its
// bars use. Views take them from here and never write a colour of their own.
namespace MainColors {

// The figures of a rising index, and of a falling or unchanged one.
inline ColorRef rise() { return ColorRef::fixed(0xFFFB5B51); }
inline ColorRef fall() { return ColorRef::fixed(0xFF27BB81); }
// The unread dot over the notice button.
inline ColorRef unreadDot() { return ColorRef::fixed(0xFFFB5B51); }
// "No results" in the suggestion box.
inline ColorRef noResult() { return ColorRef::fixed(0xFF67737D); }
// The shadow under the suggestion card.
inline ColorRef cardShadow() { return ColorRef::fixed(0x66000000); }
// The close button's background under the pointer, and its cross there.
inline ColorRef closeHover() { return ColorRef::fixed(0xFFE5484D); }
inline ColorRef closeHoverGlyph() { return ColorRef::fixed(0xFFFFFFFF); }

inline ColorRef barBackground() { return ColorRef::key("COLOR_1E1F22_F7F9FB"); }
inline ColorRef divider() { return ColorRef::key("COLOR_111111_EEF1F3"); }
inline ColorRef text() { return ColorRef::key("COLOR_FFFFFF_2222222"); }
inline ColorRef railLabel() { return ColorRef::key("COLOR_A0ABB5_7A8590"); }
inline ColorRef railSelected() { return ColorRef::key("COLOR_F4B019_DD8A06"); }
inline ColorRef searchHint() { return ColorRef::key("COLOR_67737D_ADB5BE"); }
inline ColorRef searchFocused() { return ColorRef::key("COLOR_2A2E34_EAEEF0"); }
inline ColorRef searchIdle() { return ColorRef::key("COLOR_111111_EAEEF0"); }
inline ColorRef suggestionCard() { return ColorRef::key("COLOR_2A2E34_F7F9FB"); }
inline ColorRef suggestionCurrent() { return ColorRef::key("COLOR_393F48_E3EDF5"); }
// The glyphs of the minimise, maximise and close buttons, and their background under the pointer.
inline ColorRef windowGlyph() { return ColorRef::key("COLOR_A0ABB5_7A8590"); }
inline ColorRef windowHover() { return ColorRef::key("COLOR_2A2E34_EAEEF0"); }

}  // namespace MainColors
