#pragma once

#include <QString>

#include "services/bean/bank_card_models.h"
#include "utils/eventbus/event_bus.h"

// Events of the financing bus: the financing ratio picker and the card lists of the deposit and
// withdrawal dialogs.
struct EventFinancePortResult {
    static constexpr BusId bus = BusId::Finance;
    QString content;
};
struct EventStartGoldenResult {
    static constexpr BusId bus = BusId::Finance;
    BankCardListModel card;
};
struct EventWithDropResult {
    static constexpr BusId bus = BusId::Finance;
    BankCardListModel card;
};
