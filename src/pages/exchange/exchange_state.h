#pragma once

#include <QString>

// What the exchange dialog shows besides its two text fields (whose values the logic holds).
struct ExchangeState {
    // The available principal of the currency paid out, with separators and 2 decimals; empty
    // until a currency is chosen, and not followed afterwards.
    QString availableText;
    // The currency received: "CNH" when HKD is paid out, "HKD" when CNH is; empty before a choice.
    QString inCurrencyText;
    // The currency paid out: -1 none, 0 HKD, 1 CNH.
    int currencyIndex = -1;
};
