#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/bean/fund_movement_models.h"

// What the inner transfer dialog shows besides its two text fields (whose values the logic holds).
struct MyTransferState {
    QList<MyTransferListModel> transferList;
    // The quote of the chosen (account transferred from, currency); absent until its reply arrives,
    // and again after every change of either until the new pair's reply arrives.
    std::optional<FxCashModel> fxCashModel;
    // 0 none, 1 HKD, 2 CNH.
    int transferIndex = 0;
    // organCode, two blanks and name; empty until chosen.
    QString outAccountName;
    QString inAccountName;
    QString outAccountId;
    QString inAccountId;
    // The reference transferable amount as shown, and as a number rounded to 2 decimals (the
    // bound of the amount check).
    QString canTransferMoney = QStringLiteral("--");
    double canTransferValue = 0.0;
    QString remark;
    // Which pop-up is open: the account transferred from (true) or to.
    bool isOutPicker = false;
    // The securities account number of the session; empty when it has none.
    QString tradeAccountNo;
};
