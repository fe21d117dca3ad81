#pragma once

#include <optional>

#include <QString>

#include "services/bean/order_rule_models.h"

// What the order checks read of an order form, as plain values: the trade screen's buy and sell
// forms and the quick-order dialog each hand theirs over in this shape. The quick-order dialog
// places limit orders only and leaves the price kind at 0, so the rival fields are never read.
struct OrderFormInput {
    // The chosen stock's trading rules; none while no stock is chosen.
    std::optional<MinChangeModel> rules;
    // The price field as typed (a decimal) and the quantity field (digits, maybe with ",").
    QString priceText;
    QString numText;
    // Decimals of this stock's price (2 or 3).
    int digitInt = 2;
    // 0 limit price, 1 market price (the order takes a rival price).
    int priceIndex = 0;
    // Which rival price a market-price order takes: 0 the first level, otherwise the second.
    int marketIndex = 0;
    double rivalPrice1 = 0;
    double rivalPrice2 = 0;
    // Buy side: the largest quantity the buying power allows at the present price.
    qint64 canBuyCount = 0;
    // Sell side: the quantity the user may sell, and the signed-in user's lending state.
    qint64 availableCount = 0;
    qint64 rqstate = 0;

    // Largest order amount when the form has no rules at that point.
    static constexpr qint64 kDefaultAmountLimit = 20000000;

    // How a price text reads as the price of an order: a plain decimal (digits and at most one
    // ".", no sign, no separators, no exponent) with no more than `decimals` decimals. A text of
    // value 0 is told apart: it has its own message. Nothing is rounded, so a price that is Valid
    // goes out exactly as the confirmation shows it.
    enum class PriceRead {
        Valid,
        Zero,
        Invalid,
    };
    static PriceRead readPrice(const QString& text, int decimals);
    // A price text as readPrice reads it, and as it goes out: without the spaces around it.
    static QString plainPrice(const QString& text);

    // The quantity field without its "," separators is empty.
    bool quantityEmpty() const;
    // The quantity field without its "," separators holds digits only (no sign, no point).
    bool quantityIsNumber() const;
    // The quantity typed, "," removed; digits beyond what a signed 64-bit number holds read as
    // its largest value, so they fail every upper limit instead of wrapping.
    qint64 quantity() const;
    // The typed price, "," removed and brought to `digitInt` decimals, in whole millionths.
    qint64 typedPriceMicros() const;
    // The order's price in whole millionths: the typed price for a limit order, else the chosen
    // rival price brought to `digitInt` decimals.
    qint64 orderPriceMicros() const;
    // The rules' hand size (at least 1), and the amount limit ("maxNum", or the default).
    qint64 hand() const;
    qint64 amountLimit() const;
    // Whether the quantity times the order price lies above the amount limit, exactly.
    bool amountAboveLimit() const;
};
