/*
 * Formats one index quote for display. The "+" depends on riseNum alone and is shared by both
 * changes: 1.5 and 0.25 become "+1.50" and "+0.25%".
 */
#include "pages/main/index_bar_text.h"

#include "services/bean/stock_info.h"
#include "utils/common/decimal.h"

IndexBarText IndexBarText::of(const StockInfo& index)
{
    IndexBarText text;
    text.name = index.name;
    text.rising = index.riseNum > 0;
    const QString sign = text.rising ? QStringLiteral("+") : QString();
    text.lastPrice = Decimal::fixedText(index.lastPrice, 2);
    text.change = sign + Decimal::fixedText(index.riseNum, 2);
    text.ratio = sign + Decimal::fixedText(index.risePercent, 2) + QStringLiteral("%");
    return text;
}
