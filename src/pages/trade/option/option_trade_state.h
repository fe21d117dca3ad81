#pragma once

#include <QStringList>

// What the current-contracts page shows besides the rows (the rows are the session's contract
// list, kept by the main window's controller): the status filter and whether its list is open.
struct OptionTradeState {
    // The filter's labels (translation keys) and the codes sent for them, in the same order.
    QStringList statusList;
    QStringList statusTypeList;
    int statusIndex = 0;
    // True while the status drop-down is open.
    bool dropDown = false;
};
