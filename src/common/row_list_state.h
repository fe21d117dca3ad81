#pragma once

#include <QtGlobal>

// The selection, pointer and scroll bookkeeping of a list of rows that its controller keeps (the
// market list, the watch list); their states take it as their base. RowListTaps holds its rules.
struct RowListState {
    // A vertical scroll position the controller asks the list to take.
    struct ScrollRequest {
        double offset = 0;
        bool animate = false;
    };

    // Pointer and keyboard selection.
    qint64 lastTapTime = 0;
    int selectIndex = 0;
    double downDistance = 0;
    bool isMoved = false;
    // The list's vertical offset and height as the view last reported them.
    double listOffset = 0;
    double listHeight = 0;
    ScrollRequest scroll;
};
