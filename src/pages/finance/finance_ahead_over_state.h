#pragma once

#include <QtGlobal>

// What the signing dialog of an early termination holds: the contract and the two ticks.
struct FinanceAheadOverState {
    qint64 applyId = 0;
    bool protocolOne = false;  // the confirmation letter is accepted
    bool protocolTwo = false;  // withdraw once the financing has ended
    // The server took the signature: the dialog closes.
    bool finished = false;
};
