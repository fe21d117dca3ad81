#pragma once

#include "pages/trade/trade_new/trade_new_form_state.h"

// The trade screen's buy form.
struct TradeNewBuyState : TradeNewFormState {
    qint64 canBuyCount = 0;  // buying power in shares at the price in the field
    double marginMoney = 0;  // HKD
    double marginPercent = 0;
};
