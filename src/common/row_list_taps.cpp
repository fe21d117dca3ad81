/*
 * Turns pointer and key events into taps, selection moves and scroll requests, keeping no state of
 * its own: what must be remembered lies in the caller's RowListState. A press runs through
 * pointerDown(), pointerMove() and pointerUp() in that order, since the last relies on the isMoved
 * flag the other two set. For keys, key() decides and moves the selection, and handleKey() passes
 * the outcome on to the callbacks.
 */
#include "common/row_list_taps.h"

#include <cmath>
#include <optional>

#include "common/list_scroll.h"
#include "common/market_clock.h"

void RowListTaps::pointerDown(RowListState& state, QPointF position)
{
    state.isMoved = false;
    // Down at (30, 40) stores 50; a move to (33, 44) gives 55, and a difference of exactly 5 is
    // still a tap.
    state.downDistance = std::hypot(position.x(), position.y());
}

void RowListTaps::pointerMove(RowListState& state, QPointF position)
{
    // Distances from the window's origin are compared, not the displacement itself.
    if (std::abs(std::hypot(position.x(), position.y()) - state.downDistance) > kTapSlop)
        state.isMoved = true;
}

RowListTaps::Tap RowListTaps::pointerUp(RowListState& state, int index, int count)
{
    if (state.isMoved || index < 0 || index >= count)
        return Tap::None;
    const qint64 nowMs = MarketClock::steadyMillis();
    // Compared before the two lines below overwrite the old row and time. The limit is exclusive:
    // a second tap 500 ms later is Single.
    const bool twice = nowMs - state.lastTapTime < kDoubleTapMs && index == state.selectIndex;
    state.selectIndex = index;
    state.lastTapTime = nowMs;
    return twice ? Tap::Double : Tap::Single;
}

RowListTaps::KeyStep RowListTaps::key(RowListState& state, int key, int count)
{
    const int at = state.selectIndex;
    switch (key) {
    case Qt::Key_Up:
        // The upper bound matters once the list has shrunk: with 5 rows left, a selection at 5
        // steps up to 4, while one at 9 is held by both arrows.
        if (at >= 1 && at - 1 < count) {
            state.selectIndex = at - 1;
            return {KeyAction::Select, at - 1};
        }
        return {KeyAction::Held, at};
    case Qt::Key_Down:
        if (at < count - 1) {
            state.selectIndex = at + 1;
            return {KeyAction::Select, at + 1};
        }
        return {KeyAction::Held, at};
    case Qt::Key_F5:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {KeyAction::Open, at};
    default:
        return {};
    }
}

bool RowListTaps::handleKey(RowListState& state, int key, int count, const std::function<void(int)>& select,
                            const std::function<void(int)>& open)
{
    // The new row is already in state.selectIndex when `select` runs, so the callback may use
    // scrollToSelected().
    const KeyStep step = RowListTaps::key(state, key, count);
    switch (step.action) {
    case KeyAction::Ignored:
        return false;
    case KeyAction::Held:
        break;
    case KeyAction::Select:
        select(step.row);
        break;
    case KeyAction::Open:
        open(step.row);
        break;
    }
    return true;
}

bool RowListTaps::scrollToSelected(RowListState& state, double rowHeight)
{
    const std::optional<double> target =
        ListScroll::offsetToShowRow(state.selectIndex, rowHeight, state.listOffset, state.listHeight);
    if (!target)
        return false;
    state.scroll = {*target, true};
    return true;
}
