#pragma once

#include <optional>

#include "pages/trade/quick_new_trade/quick_form_state.h"
#include "utils/database/db_user.h"

// The sell form of the quick-order dialog.
struct QuickNewSellState : QuickFormState {
    std::optional<DBUser> dbUser;
    qint64 availableCount = 0;  // the position's available quantity plus the lending quota
    qint64 kynum = 0;
    double estimateFounds = 0;  // HKD
};
