#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QtGlobal>

#include "common/controls/btn_info.h"
#include "common/row_list_state.h"
#include "common/stock_universe.h"

// What the watch list shows: its own copies of the universe's records split by market, the rows
// of the shown tab in sort order, the tab and column descriptors, the sort code and the row
// selection and pointer state. One record object stands in every list it belongs to, so a flag
// set through one list is seen through all.
struct OptionalState : RowListState {
    // The rows of the shown tab, in sort order.
    QList<StockRef> stockList;
    // The first row of each innerCode of stockList: snapshots and live quotes find their row here.
    QHash<QString, StockRef> stockListMaps;
    // Every entry in sort order, and the entries by market in server order.
    QList<StockRef> stockAllListMaps;
    QList<StockRef> stockHSListMaps;
    QList<StockRef> stockUSListMaps;
    QList<StockRef> stockHKListMaps;
    // The column descriptors: id holds the untranslated heading (the sort key), title the shown one.
    std::vector<BtnInfo> listTitle;
    // 全部 (0), 沪深 (3), 港股 (1), 美股 (2), in bar order.
    std::vector<BtnInfo> marketBtn;
    bool isActive = false;
    int marketTab = 0;
    int sortRule = 0;

    int length() const { return int(stockList.size()); }
    int allLength() const { return int(stockAllListMaps.size()); }
};
