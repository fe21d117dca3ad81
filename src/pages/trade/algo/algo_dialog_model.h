#pragma once

#include <QString>

// The texts that the confirmation of one algorithmic order shows; the order form fills it and the
// dialog that shows it owns it.
struct AlgoDialogModel {
    int typeIndex = 1;        // 1 TWAP, 2 VWAP, 3 Trigger
    QString typeText;         // "TWAP", "VWAP" or "Trigger", shown as it is
    QString stockName;
    QString stockCode;
    QString directionText;    // "（买）" or "（卖）", translated inside the brackets
    QString priceText;        // the rival level's label, or the typed price
    QString numText;          // the quantity with separators and the translated "股"
    QString amountText;       // the form's estimated amount
    QString triggerText;      // Trigger only: the chosen condition's label
    QString triggerPriceText; // Trigger only: the trigger price as typed
};
