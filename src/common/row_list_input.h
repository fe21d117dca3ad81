#pragma once

#include <QPointF>

// What a list of rows tells its controller: where the list stands, the pointer on its rows and
// the keys pressed while it has the focus. Offsets and heights count in the design's units.
// The market list's and the watch list's controllers provide it to their tables.
class RowListInput {
public:
    virtual ~RowListInput() = default;

    // Where the list stands: after every scroll and resize.
    virtual void setListGeometry(double offset, double height) = 0;
    // Pointer on row `index`, in window coordinates.
    virtual void onRowPointerDown(int index, QPointF position) = 0;
    virtual void onRowPointerMove(int index, QPointF position) = 0;
    virtual void onRowPointerUp(int index) = 0;
    // A key press (or repeat) while the list has the focus; true when it was used.
    virtual bool handleKeyEvent(int key) = 0;
};
