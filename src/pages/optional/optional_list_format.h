#pragma once

#include <optional>

#include <QString>

#include "common/controls/color_ref.h"

struct StockInfo;

// The texts and colours of the compact watch list's two-line rows: the market tag, the badges,
// the last price and the signed change per cent.
namespace OptionalListFormat {

struct Tag {
    QString text;
    ColorRef fill;

    bool operator==(const Tag&) const = default;
};

// "SH", "SZ", "HK" or "US" with its fill; none for a market outside "101" to "106".
std::optional<Tag> marketTag(const QString& marketNo);
// "池" on the first line when tradeState is 1; "持仓" on the second for a held stock.
Tag poolBadge();
Tag holdingBadge();
ColorRef codeColor();
ColorRef nameColor();

// The last price with the stock's decimals.
QString priceText(const StockInfo& stock);
// "+" before a rise, then the change per cent with 2 decimals and "%".
QString percentText(const StockInfo& stock);
// Red for a rise, green for a fall, "#COLOR_C5CDD8_222222" without change.
ColorRef changeColor(const StockInfo& stock);

}  // namespace OptionalListFormat
