#pragma once

#include "common/controls/color_ref.h"

// The colours of the shared controls: fixed ones of the design, and the theme keys the controls
// use themselves. Views take them from here and never write a colour of their own.
namespace ControlColors {

// Gold of the active radio, the order button's title and the selected row.
inline ColorRef accent() { return ColorRef::fixed(0xFFF4B019); }
// Ring of a radio that is not chosen (the theme data's unselected widget colour).
inline ColorRef radioIdle() { return ColorRef::fixed(0xFF7F8D9B); }
// Outline of a text field while it has the focus, and of the highlighted details box.
inline ColorRef fieldFocus() { return ColorRef::fixed(0xFFC29B46); }
// Outline of a text field that takes no input.
inline ColorRef fieldDisabled() { return ColorRef::key("#COLOR_323436_DCDCDC"); }
// Label and unit of a form row unless the screen gives another.
inline ColorRef fieldLabel() { return ColorRef::fixed(0xFFC5CDD8); }
// Outline of a read-only form field unless the screen gives another.
inline ColorRef readOnlyBorder() { return ColorRef::fixed(0xFF292D32); }
// Title of the buttons under the login form.
inline ColorRef topTitle() { return ColorRef::fixed(0xFF555555); }
// Text of the tip dialog's confirm button, on its gold background.
inline ColorRef tipButtonText() { return ColorRef::fixed(0xFF222222); }
inline ColorRef tipButtonBackground() { return ColorRef::key("#COLOR_F4B019_F2BE49"); }
inline ColorRef tipBackground() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef tipMessage() { return ColorRef::key("#COLOR_FFFFFF_222222"); }

// The order confirmation and the trade question: labels, values, the price, the sides, "取消".
inline ColorRef tradeLabel() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
inline ColorRef tradeValue() { return ColorRef::key("#COLOR_FFFFFF_222222"); }
inline ColorRef tradePrice() { return ColorRef::fixed(0xFFFCBD31); }
inline ColorRef tradeBuy() { return ColorRef::fixed(0xFFFB5B51); }
inline ColorRef tradeSell() { return ColorRef::fixed(0xFF00BD9A); }
inline ColorRef tradeCancelBackground() { return ColorRef::key("#COLOR_34393F_AAADB3"); }
inline ColorRef tradeCancelText() { return ColorRef::fixed(0xFFFFFFFF); }

// The title strip of dialogs and pop-up forms.
inline ColorRef titleBarBackground() { return ColorRef::key("COLOR_2A2E34_F7F9FB"); }
inline ColorRef dialogTitle() { return ColorRef::key("COLOR_FFFFFF_555555"); }
inline ColorRef formTitle() { return ColorRef::key("COLOR_FFFFFF_2222222"); }
inline ColorRef titleBarClose() { return ColorRef::key("COLOR_A1ADBA_818B95"); }

// The segmented switch: default outline and the separator after every item.
inline ColorRef switchBorder() { return ColorRef::fixed(0xFF111111); }
inline ColorRef switchSeparator() { return ColorRef::key("COLOR_111111_EEF1F3"); }

// The details box of the bank-card form.
inline ColorRef detailsLabel() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
inline ColorRef detailsBorder() { return ColorRef::key("#COLOR_4F535A_B9B9B9"); }
inline ColorRef detailsText() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef detailsHint() { return ColorRef::key("#COLOR_67737D_A5ADB5"); }

}  // namespace ControlColors
