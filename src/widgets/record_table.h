#pragma once

class QAbstractItemDelegate;
class QHeaderView;
class QObject;
class QTableView;

// What every record list of the program is: a table that follows a dragging mouse, keeps room for
// its titles and three rows on a low window, shows fixed-height rows of one line each without
// grid, selection, editing or keyboard focus, and draws its cells and titles as the list says.
// A list asks for all of it in one call and then sets what it does otherwise (a frame, a
// selection, the sideways scroll bar, the scroll steps).
namespace RecordTable {

struct Parts {
    // Every row this high; a plain header is as high as a row.
    int rowHeight = 0;
    // A header of the list's own (a RecordHeaderView), which the table takes and which keeps its
    // height itself; nullptr: the table's own header, plain (fixed sections, no highlight).
    QHeaderView* header = nullptr;
    // The painter of the cells, which the table takes; nullptr: the view's own, drawn by the
    // list's style rules.
    QAbstractItemDelegate* cells = nullptr;
    // The pixel size of the rows' text and of a plain header's titles; 0 keeps the table's font.
    int textSize = 0;
    // Hears the viewport's events (taps, hovers, resizes); nullptr for none.
    QObject* viewportWatcher = nullptr;
};

void setUp(QTableView* table, const Parts& parts);

}  // namespace RecordTable
