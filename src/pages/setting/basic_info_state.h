#pragma once

#include "utils/database/db_user.h"
#include "utils/database/db_user_trade_account.h"

// The basic-information tab of the settings: the session's user and trade account as the main
// window holds them (empty records when there is no session).
struct BasicInfoState {
    DBUser dbUser;
    DBUserTradeAccount tradeAccount;
};
