#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "common/rate.h"
#include "pages/trade/trade_new/manager/order_form_input.h"
#include "pages/trade/trade_new/manager/trade_notice.h"

// The checks of the buy side: before an order is confirmed, and on the plus and minus buttons of
// the price and quantity fields. Each answers with the first rule that fails, in a fixed order;
// the caller shows that one message. Nothing is kept between calls.
class BuyManager final {
public:
    BuyManager() = delete;

    static OrderCheck buyOrderJudge(const OrderFormInput& form);
    // The checks both sides run first, in this order: a stock, the trading time, a price for a
    // limit order, a quantity, a limit price above 0 within the stock's decimals, a whole quantity.
    static OrderCheck fieldsJudge(const OrderFormInput& form);
    // The check both sides run last: the quantity is above 0 and fits the order record.
    static OrderCheck recordJudge(const OrderFormInput& form);

    // The window of an algorithmic order (kind 1 TWAP, 2 VWAP, 3 Trigger), its times as written
    // by the time picker, for a stock of `stockType` (3 mainland), at the moment `now`.
    struct AlgoWindow {
        int typeIndex = 0;
        QString triggerPriceText;
        QString startTime;
        QString endTime;
        qint64 stockType = 1;
        // Decimals of the stock's price, which the trigger price may not exceed.
        int digitInt = 2;
    };
    static OrderCheck buyAlgoJudge(const AlgoWindow& window, const QDateTime& now);

    // Plus (up) or minus on the price field: one price step of the rules' bands.
    static StepOutcome buyPriceJudge(const OrderFormInput& form, bool up);
    // Plus or minus on the quantity field: one hand, kept between the rules' least and most.
    static StepOutcome buyNumberJudge(const OrderFormInput& form, bool up);
    // The hand step of both sides: on the sell side (`sellable` given) the quantity is kept
    // within what may be sold as well, before the rules' most and below their least.
    static StepOutcome handStep(const OrderFormInput& form, bool up, std::optional<qint64> sellable);

    // HKD per unit of `currency` for buying power: "HKD" 1, "USD" and "CNY" by their buy rates;
    // anything else, a missing rate and an empty one give 1. Rates are read at each call.
    static double getBuyRate(const QString& currency, const RateTable& rates);
    static double getBuyRate(const QString& currency);
};
