#pragma once

#include "pages/trade/trade_new/limit_form_state.h"

// The buy form of the quick-order dialog.
struct QuickNewBuyState : LimitFormState {
    qint64 canBuyCount = 0;  // buying power in shares at the price in the field
    double marginMoney = 0;  // HKD
    double marginPercent = 0;
};
