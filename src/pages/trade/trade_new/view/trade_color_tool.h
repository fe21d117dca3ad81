#pragma once

#include "common/controls/color_ref.h"

// The named colours of the order panel and its forms, each a key of the theme colour table, so
// that a theme switch restyles them with everything else.
namespace TradeColorTool {
inline ColorRef bgColor() { return ColorRef::key("COLOR_1E1F22_FFFFFF"); }
inline ColorRef titleColor() { return ColorRef::key("COLOR_FFFFFF_2222222"); }
inline ColorRef popBgColor() { return ColorRef::key("COLOR_2A2E34_F7F9FB"); }
inline ColorRef leftTextColor() { return ColorRef::key("#COLOR_C5CDD8_555555"); }
inline ColorRef topBgColor() { return ColorRef::key("COLOR_292D32_EEF1F3"); }
inline ColorRef fieldColor() { return ColorRef::key("COLOR_EEEEEE_222222"); }
inline ColorRef hitStringColor() { return ColorRef::key("#COLOR_67737D_A5ADB5"); }
inline ColorRef borderColor() { return ColorRef::key("#COLOR_4F535A_B9B9B9"); }
inline ColorRef disableBorderColor() { return ColorRef::key("#COLOR_323436_DCDCDC"); }
// The box of the QFII notice.
inline ColorRef warnBgColor() { return ColorRef::key("#COLOR_292623_FDF8F2"); }

// Fixed colours of order entry: buy red, sell green, prices below the previous close, the
// lower limit, the gold of focused fields and of the figures.
inline ColorRef upColor() { return ColorRef::fixed(0xFFFB5B51); }
inline ColorRef downColor() { return ColorRef::fixed(0xFF27BB81); }
inline ColorRef sellColor() { return ColorRef::fixed(0xFF00BD9A); }
inline ColorRef focusColor() { return ColorRef::fixed(0xFFC29B46); }
inline ColorRef figureColor() { return ColorRef::fixed(0xFFFCBD31); }
inline ColorRef countColor() { return ColorRef::fixed(0xFFF4B019); }
}  // namespace TradeColorTool
