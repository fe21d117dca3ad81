#pragma once

#include <functional>

#include <QPointF>
#include <QtGlobal>

#include "common/row_list_state.h"

// The pointer and key rules of a list of rows, over its RowListState: a pointer that moved
// farther than the slop between down and up makes no tap; a second tap on the selected row
// within kDoubleTapMs is a double tap; the arrow keys move the selection a row, F5 and Enter open
// the selected row; the list scrolls the selected row into sight.
class RowListTaps final {
public:
    static constexpr qint64 kDoubleTapMs = 500;
    static constexpr double kTapSlop = 5;

    enum class Tap {
        None,
        Single,
        Double,
    };
    enum class KeyAction {
        Ignored,  // not a key of the list
        Held,     // an arrow at either end: used, nothing moves
        Select,   // the selection moved to `row`
        Open,     // open the selected row, `row`
    };
    struct KeyStep {
        KeyAction action = KeyAction::Ignored;
        int row = -1;
    };

    // The pointer went down or moved on a row, in window coordinates.
    static void pointerDown(RowListState& state, QPointF position);
    static void pointerMove(RowListState& state, QPointF position);
    // The pointer went up on row `index` of `count` rows now (MarketClock's steady time): what the
    // tap was. A tap moves the selection to the row.
    static Tap pointerUp(RowListState& state, int index, int count);
    // A key pressed in a list of `count` rows.
    static KeyStep key(RowListState& state, int key, int count);
    // The same, acted on: an arrow that moved the selection calls `select` with the new row, F5
    // and Enter call `open` with the selected row. True when the key is one of the list's (an
    // arrow at either end too).
    static bool handleKey(RowListState& state, int key, int count, const std::function<void(int)>& select,
                          const std::function<void(int)>& open);
    // Asks the list to scroll, animated, so that the selected row of rows `rowHeight` high is
    // wholly shown; false when it already is.
    static bool scrollToSelected(RowListState& state, double rowHeight);
};
