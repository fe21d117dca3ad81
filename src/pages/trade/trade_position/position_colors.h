#pragma once

#include "common/controls/color_ref.h"

// The colours of the positions tab: the design's fixed profit colours and the theme keys of its
// rows. Views take them from here and never write a colour of their own.
namespace PositionColors {

// Profit above 0, and the current price always.
inline ColorRef profit() { return ColorRef::fixed(0xFFFB5B51); }
inline ColorRef loss() { return ColorRef::fixed(0xFF27BB81); }
inline ColorRef text() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef row() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef selectedRow() { return ColorRef::key("COLOR_283139_EFF6FC"); }
inline ColorRef divider() { return ColorRef::key("COLOR_292D32_EEF1F3"); }
inline ColorRef header() { return ColorRef::key("COLOR_A0ABB5_7A8590"); }

// The colour of a profit figure: the row's text colour at 0.
inline ColorRef ofProfit(double value)
{
    return value > 0 ? profit() : value < 0 ? loss() : text();
}

}  // namespace PositionColors
