#pragma once

#include <optional>

#include <QList>

#include "services/bean/order_rule_models.h"

// What the algorithm-order monitor shows: the kind filter, the rows of the last load and the row
// last chosen by a click or an arrow key. The selection outlives a reload, but the reloaded rows
// are new rows: it has no place among them until a row is chosen again.
struct TradeAlgorithmState {
    int algoType = 0;  // 0 all, 1 TWAP, 2 VWAP, 3 Trigger
    QList<TradeAlgorithmDetail> algoList;
    std::optional<TradeAlgorithmDetail> selectedAlgo;
    int selectedRow = -1;  // the selection's index in the list of load `selectedLoad`
    int selectedLoad = -1;
    int load = 0;          // counts the successful loads
    // Where the list should scroll to after an arrow key, in pixels from the top.
    int scrollOffset = 0;
};
