#pragma once

#include "common/controls/color_ref.h"

// The colours of the session's dialogs (update, periodic review, financing reminder, settings):
// theme keys where the dialog follows the theme, fixed values where its design keeps one look.
namespace DialogColors {

// The update dialog looks the same in both themes.
inline ColorRef updateBackground() { return ColorRef::fixed(0xFF1E1F22); }
inline ColorRef updateHead() { return ColorRef::fixed(0xFF2A2E34); }
inline ColorRef updateTitle() { return ColorRef::fixed(0xFFFFFFFF); }
inline ColorRef updateClose() { return ColorRef::fixed(0xFFA1ADBA); }
inline ColorRef updateMessage() { return ColorRef::fixed(0xFFEEEEEE); }
// The line that says the updater could not be started.
inline ColorRef updateFailure() { return ColorRef::fixed(0xFFF25B5B); }
inline ColorRef updateNowButton() { return ColorRef::fixed(0xFFF4B019); }

// Buttons of the prompts: gold with dark text, grey with white text.
inline ColorRef goldButtonText() { return ColorRef::fixed(0xFF222222); }
inline ColorRef greyButton() { return ColorRef::key("#COLOR_34393F_AAADB3"); }
inline ColorRef greyButtonText() { return ColorRef::fixed(0xFFFFFFFF); }
inline ColorRef promptGoldButton() { return ColorRef::key("#COLOR_F4B019_F2BE49"); }
inline ColorRef promptBackground() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef promptMessage() { return ColorRef::key("COLOR_EEEEEE_222222"); }

// The settings frame and its tab row.
inline ColorRef settingBackground() { return ColorRef::key("COLOR_111111_EEF1F3"); }
inline ColorRef settingBarrier() { return ColorRef::fixed(0x80000000); }
inline ColorRef tabSelectedBackground() { return ColorRef::key("#COLOR_2A2E34_F9F0E5"); }
inline ColorRef tabText() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
inline ColorRef tabBackground() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef tabBorder() { return ColorRef::key("COLOR_111111_EEF1F3"); }
// The display tab: its headings' accent bar, headings and tip.
inline ColorRef settingAccent() { return ColorRef::fixed(0xFFF4B019); }
inline ColorRef settingHeading() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef settingTip() { return ColorRef::key("#COLOR_C5CDD8_555555"); }

}  // namespace DialogColors
