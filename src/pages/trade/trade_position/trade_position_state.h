#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "common/controls/btn_info.h"

// What the positions tab shows. The rows are named by innerCode only: their figures are those of
// the session's positions (MainState.positionList), which live quotes change in place, so a row
// always shows the position as it is now while its place in the list stays until the next
// filter, sort or reload.
struct TradePositionState {
    // The market filter: 0 all, 1 Hong Kong (type 1), 2 mainland (type 3).
    int positionListType = 0;
    // The innerCodes of the rows shown, in their shown order.
    QStringList positionShowList;
    // The sort code: 0 the session's order by `no` as text; each sortable column owns an odd code
    // (ascending) and the next even one (descending).
    int sortType = 0;
    // The innerCode of the selected position; a filter may hide it without clearing it.
    std::optional<QString> selectPosition;
    // Where the list is to scroll, and how often it was asked to: the view scrolls when the count
    // moved since it last looked, so a request survives a whole-view redraw of the same turn.
    double scrollOffset = 0;
    int scrollRequests = 0;
    // How often the list was asked to take the keyboard focus (the user's own actions only).
    int focusRequests = 0;
    BtnInfo refreshBtn;
};
