#pragma once

#include <optional>

#include "pages/trade/trade_new/limit_form_state.h"
#include "utils/database/db_user.h"

// The sell form of the quick-order dialog.
struct QuickNewSellState : LimitFormState {
    std::optional<DBUser> dbUser;
    qint64 availableCount = 0;  // the position's available quantity plus the lending quota
    qint64 kynum = 0;
    double estimateFounds = 0;  // HKD
};
