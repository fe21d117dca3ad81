#pragma once

#include <QList>
#include <QString>

#include "services/bean/finance_record.h"

// What the ratio-change dialog shows: the contract's current ratio, the ratios on offer with
// their lines, and the ratio picked with its lines.
struct ContractChangeState {
    qint64 recordId = 0;
    QString leverRate;  // the current ratio, as the record has it
    QList<ConfigurationItem> levelRateList;
    QList<ConfigurationItem> warnLineList;
    QList<ConfigurationItem> closeLineList;
    QString ratioStr;
    QString warnLineStr;
    QString closeLineStr;
    // The server took the change: the dialog closes.
    bool finished = false;
    // Counts the ratios taken from the list: a view closes its open list when it sees it grow.
    int picks = 0;
};
