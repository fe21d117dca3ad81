#pragma once

#include <vector>

class QAbstractItemModel;
class QFontMetrics;

// The widths of a record list's columns: every column at least as wide as its title and its
// widest cell need, the width left over shared out by the columns' shares. When the needs pass
// the list's width the columns keep their needs and the list scrolls sideways: a cut "买卖"
// reads "···", and a short position would look like a long one.
namespace ColumnFit {

// `shares[i]` above 0 is a share of the free width, below 0 a fixed width of -shares[i] pixels
// (widened to its need), 0 the column's need alone. `needs` holds one least width per share (missing ones count as 0).
// The widths add up to `width` unless the fixed widths and needs pass it.
std::vector<int> widths(const std::vector<int>& shares, const std::vector<int>& needs, int width);

// The advance of the widest text of `column` in `metrics` (0 for a column without rows); the
// caller adds its cell's insets.
int widestCell(const QAbstractItemModel& model, int column, const QFontMetrics& metrics);

}  // namespace ColumnFit
