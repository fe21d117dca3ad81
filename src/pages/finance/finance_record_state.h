#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "services/bean/finance_record.h"

// What the financing records tab shows: the records in the server's order, the selected one and
// the last trade date of the selected contract.
struct FinanceRecordState {
    std::vector<RespFinanceRecord> modelList;
    // statusVal of the selected record; empty while none is selected and after every reload.
    QString selectedStatus;
    // As the server sent it; it belongs to the selected contract only.
    QString lastTradeDate;
    std::optional<RespFinanceRecord> selectedRecord;
};
