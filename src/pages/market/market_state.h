#pragma once

#include <vector>

#include <QtGlobal>

#include "common/controls/btn_info.h"
#include "common/row_list_state.h"
#include "common/stock_universe.h"

// What the market list shows: the three market buttons with their drop-down items, the 19 column
// descriptors, the rows of the chosen market (the universe's shared records, in its order) and
// the row window, selection and pointer state that the controller keeps.
struct MarketState : RowListState {
    StockMap stockListMaps;
    // The column descriptors: id holds the untranslated heading, title the shown one.
    std::vector<BtnInfo> listTitle;
    // 沪深 (107, with its items), 港股 (103), 美股 (108, with its items); a button that took a
    // drop-down item carries that item's title and id.
    std::vector<BtnInfo> marketBtn;
    // The id of the market whose rows are shown.
    int marketId = 107;
    // The limit-up and limit-down columns show only for A-share markets.
    bool limitColumnsShown = true;
    int anchorIndex = 0;
    bool isActive = true;
    int businType = 2;
};
