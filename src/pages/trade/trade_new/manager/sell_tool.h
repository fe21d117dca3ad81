#pragma once

#include <QString>

#include "common/rate.h"
#include "pages/trade/trade_new/manager/order_form_input.h"
#include "pages/trade/trade_new/manager/trade_notice.h"

// The checks of the sell side, in the same manner as the buy side's.
class SellManager final {
public:
    SellManager() = delete;

    static OrderCheck sellOrderJudge(const OrderFormInput& form);
    // The same price step as the buy side's.
    static StepOutcome sellPriceJudge(const OrderFormInput& form, bool up);
    // One hand up or down, kept within what may be sold and the rules' least and most.
    static StepOutcome sellNumberJudge(const OrderFormInput& form, bool up);

    // HKD per unit of `currency` for the estimated amount, by the sell rates.
    static double getSellRate(const QString& currency, const RateTable& rates);
    static double getSellRate(const QString& currency);

private:
    // The sell rules in their order; a quantity that passes them still has to fit the record.
    static OrderCheck sellRulesJudge(const OrderFormInput& form);
};
