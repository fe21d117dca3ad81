#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/bean/bank_card_models.h"
#include "services/bean/fund_movement_models.h"
#include "utils/database/db_user_trade_account.h"

// What the withdrawal dialog shows besides its amount field (whose text the logic holds).
struct TradeWithDropState {
    // 0 none, 1 HKD, 2 CNH.
    int cashIndex = 0;
    // The quote of the chosen currency; absent until its reply arrives, and again after every
    // currency change until the new currency's reply arrives.
    std::optional<FxCashModel> fxCashModel;
    // The withdrawable amount as shown and as checked: 2 decimals with separators.
    QString canWithDropMoney = QStringLiteral("0.00");
    // The securities account (type 3), read once when the dialog opens.
    std::optional<DBUserTradeAccount> tradeAccount;
    std::optional<BankCardListModel> withDropCard;
    // The withdrawal cards, each with its tail set.
    QList<BankCardListModel> cardList;
};
