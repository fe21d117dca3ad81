#pragma once

#include <vector>

#include <QtGlobal>

#include "services/bean/trade_record_models.h"

// What the orders tab shows: the current orders of the signed-in trade account, one status tab of
// them, the ticks and the sort of the list.
struct TradeOrderListState {
    // The status tabs: 0 every order, 1 pending, 2 filled, 3 cancelled.
    int orderListType = 0;
    // Every row of the last successful load, in the reply's order until a sort reorders it.
    std::vector<StockOrderRecordInfo> orderList;
    // The rows of the status tab, taken from orderList in its order.
    std::vector<StockOrderRecordInfo> orderShowList;
    // The order numbers of the ticked rows, in the order of ticking; the rows themselves carry
    // `selected`.
    std::vector<qint64> selectedOrders;
    bool isChooseAll = false;
    // 0 the list's own order (newest first); 1/2 code, 3/4 status, 5/6 price, 7/8 quantity,
    // odd ascending, even descending.
    int sortType = 0;
    // The algorithmic order whose child orders were last asked for; 0 for none.
    int algorithmId = 0;
    // The order the user placed last from this program, brought into view once it is listed; 0
    // for none. Orders that only arrive by push (an algorithmic order's slices) are not.
    qint64 placedOrderNo = 0;
};
