/*
 * Turns a pane type into its diagnostic text through a fixed switch.
 */
#include "kline_chart/tz_k_line_vol_type.h"

QString tzKLineVolTypeText(TZKLineVolType type)
{
    switch (type) {
    case TZKLineVolType::MACD:
        return QStringLiteral("TZKLineVolType.MACD");
    case TZKLineVolType::KDJ:
        return QStringLiteral("TZKLineVolType.KDJ");
    case TZKLineVolType::BOLL:
        return QStringLiteral("TZKLineVolType.BOLL");
    case TZKLineVolType::RSI:
        return QStringLiteral("TZKLineVolType.RSI");
    }
    // Reached only by a value that is none of the four enumerators; the result is then a null
    // string.
    return {};
}
