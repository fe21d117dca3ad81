#pragma once

#include <QString>
#include <QtGlobal>

// What the financing-expiry reminder shows: the contract's expiry date as the account row stores
// it, and the application the "do not remind" request names.
struct FinanceRemindDialogState {
    QString expireDate;
    qint64 applyId = 0;
    // The reminder is done with (the server took the "do not remind" request).
    bool finished = false;
};
