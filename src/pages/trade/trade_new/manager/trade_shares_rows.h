#pragma once

#include <QString>

struct StockInfo;

// What one level of the five-level order book shows: "卖3" or "买1", its price and quantity texts,
// how the price compares with the previous close, and the price a tap hands to the form.
struct TradeSharesLevel {
    enum class Tone {
        Neutral,
        Up,    // above the previous close
        Down,  // below it
    };
    QString label;
    QString priceText;  // "--" for a missing level or a price of 0
    QString qtyText;    // "--" for a missing level or a quantity of 0
    Tone tone = Tone::Neutral;
    // The level exists with a price: a tap hands `priceText` to the form.
    bool tappable = false;
};

// The order book's texts and colours from a stock record, without any widget: the ask and bid
// levels 1 to 5 and the price limits. Without a stock every level and limit shows "--".
class TradeSharesRows final {
public:
    TradeSharesRows() = delete;

    static constexpr int kLevels = 5;

    // Level `index` (0 for level 1) of the ask side (`ask`) or the bid side.
    static TradeSharesLevel level(const StockInfo* stock, bool ask, int index, int digitInt);
    // "--" for 0, else the price with `digitInt` decimals.
    static QString showPrice(double price, int digitInt);
    // Up above, Down below, Neutral at the previous close, compared in whole price ticks.
    static TradeSharesLevel::Tone toneOf(double price, double preClose, int digitInt);
    // "--" for 0, else the quantity in the large-number form ("15.00万", "2.50亿", "1,500").
    static QString quantityText(double quantity);
};
