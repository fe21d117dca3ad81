#pragma once

#include <vector>

#include <QString>

#include "services/bean/trade_option_model.h"

// One row of a contract table: the contract and its place in the reply (contract ids are not
// promised to be unique across a reply).
struct OptionContractRow {
    int position = 0;
    TradeOptionModel contract;

    bool operator==(const OptionContractRow&) const = default;
};

// What the ended-contracts page shows: the trade-date range and the rows of the last reply.
struct OptionHistoryState {
    // yyyy-MM-dd; today minus 6 days to today once the controller starts.
    QString startDate;
    QString endDate;
    std::vector<OptionContractRow> rows;
};
