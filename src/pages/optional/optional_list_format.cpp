/*
 * Turns a stock's market number and figures into the short texts and colours of a compact
 * watch-list row. The functions keep no state, so they can be called in any order while painting.
 * Tags, badges and the code have fixed colours, while the name's colour is a theme key.
 */
#include "pages/optional/optional_list_format.h"

#include "common/get_fixed.h"
#include "common/quote_panel_format.h"
#include "services/bean/stock_info.h"
#include "utils/common/decimal.h"

namespace OptionalListFormat {

// The number is compared as text, so "0101" gives no tag. Shanghai and Shenzhen share one fill;
// "104", "105" and "106" all give "US".
std::optional<Tag> marketTag(const QString& marketNo)
{
    const ColorRef mainland = ColorRef::fixed(0xFF4793ED);
    if (marketNo == QLatin1String("101"))
        return Tag{QStringLiteral("SH"), mainland};
    if (marketNo == QLatin1String("102"))
        return Tag{QStringLiteral("SZ"), mainland};
    if (marketNo == QLatin1String("103"))
        return Tag{QStringLiteral("HK"), ColorRef::fixed(0xFFE34656)};
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105") || marketNo == QLatin1String("106"))
        return Tag{QStringLiteral("US"), ColorRef::fixed(0xFF946CDE)};
    return std::nullopt;
}

Tag poolBadge()
{
    return {QStringLiteral("池"), ColorRef::fixed(0xFFF4B019)};
}

Tag holdingBadge()
{
    return {QStringLiteral("持仓"), ColorRef::fixed(0xFFE3921B)};
}

ColorRef codeColor()
{
    return ColorRef::fixed(0xFF8D9CAC);
}

ColorRef nameColor()
{
    return ColorRef::key("#COLOR_FCBD31_DD8A06");
}

QString priceText(const StockInfo& stock)
{
    return Decimal::fixedText(stock.lastPrice, getFixed(stock.innerCode));
}

// The plus sign hangs on riseNum, not on the percentage; a fall brings its own minus. A riseNum of
// 0.3 with 1.5 per cent gives "+1.50%".
QString percentText(const StockInfo& stock)
{
    const QString text = Decimal::fixedText(stock.risePercent, 2) + QLatin1Char('%');
    return stock.riseNum > 0 ? QLatin1Char('+') + text : text;
}

ColorRef changeColor(const StockInfo& stock)
{
    return QuotePanelFormat::bySign(&stock);
}

}  // namespace OptionalListFormat
