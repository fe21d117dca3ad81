#pragma once

class QTableView;

// The least height of a record table that shows `rows` whole rows: its head row, the rows at the
// table's row height, its frame and, where it may scroll sideways, the horizontal scroll bar,
// which takes its height from the rows when it shows.
namespace TableLeastHeight {

int forRows(const QTableView* table, int rows);

}  // namespace TableLeastHeight
