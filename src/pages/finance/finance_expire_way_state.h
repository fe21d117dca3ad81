#pragma once

#include <QtGlobal>

// What the expiry-method dialog shows: the contract's method and the one picked here.
struct FinanceExpireWayState {
    qint64 recordId = 0;
    int renewalType = 0;  // the record's: 1 renew automatically, 2 end at expiry
    int partIndex = -1;   // the method picked in this dialog; -1 until a radio is tapped
    // The method the server took; 0 until then. The dialog closes with it.
    int savedValue = 0;

    // The method shown selected, and the one "确定" sends.
    int shownValue() const { return partIndex != -1 ? partIndex : renewalType; }
};
