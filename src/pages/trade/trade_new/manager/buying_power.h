#pragma once

#include <QString>

#include "services/bean/order_rule_models.h"

// The figures of the limit-order forms, as pure functions over what the form shows: the buying
// power, the margin an order ties up, the estimated amount of a sale, the sellable quantity and
// the quantities of the quick buttons ("全部", "1/2", "1/3", "1/4"). The trade screen's forms and
// the quick-order dialog compute them here alike.
class BuyingPower final {
public:
    BuyingPower() = delete;

    // Shares the cash buys at the typed price: the price (at `digitInt` decimals) times the rate,
    // rounded to `digitInt` decimals, against the cash over the margin ratio ("marginRate", 1 when
    // 0); below "minValue" gives 0, above "maxvalue" gives "maxvalue"; brought down to whole hands.
    // 0 for an empty price or one that rounds to 0.
    static qint64 canBuyCount(double cash, const MinChangeModel& rules, const QString& priceText, int digitInt,
                              double exchangeRate);

    // HKD the order ties up: quantity × price × rate × ratio / 100, at `digitInt` decimals. An
    // empty field counts as 0.
    static double marginMoney(const QString& numText, const QString& priceText, double exchangeRate,
                              double marginPercent, int digitInt);

    // HKD a sale brings: price × quantity × rate, not rounded. An empty field counts as 0.
    static double estimateAmount(const QString& priceText, const QString& numText, double exchangeRate);

    // The quantity of quick button `partIndex` (0 to 3): the whole divided by partIndex + 1, down
    // to whole hands (never below one hand when there is anything).
    static qint64 quickQuantity(qint64 whole, int partIndex, qint64 hand);

    // What may be sold: the position's available quantity (never below 0) plus the lending quota.
    static qint64 sellableCount(qint64 positionAvailable, qint64 kynum);
    // The quantity a sell form starts with: all that may be sold when that is below "minValue",
    // else "maxvalue" when that is smaller, else "minValue".
    static qint64 startingSellQuantity(qint64 sellable, const MinChangeModel& rules);

    // The quantity field's digits without "," (0 when empty or no number).
    static qint64 quantityOf(const QString& numText);
};
