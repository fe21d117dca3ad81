#pragma once

#include <QList>
#include <QString>

#include "common/stock_universe.h"

// The watch list's sort codes and comparators, free of any state: a header key steps its column
// through descending, ascending and the default order; code 0 is innerCode ascending, the odd
// code 2k - 1 column k descending and the even code 2k column k ascending.
namespace OptionalSort {

inline constexpr int kMaxRule = 30;

// The descending (odd) code of a header key; keys outside the sortable columns share code 1
// with "代码" and "名称".
int descendingCodeOf(const QString& key);
// The code that follows `current` when the header `key` is tapped.
int nextRule(int current, const QString& key);
// Whether `a` goes before `b` under `rule`; false for a rule outside 0 to 30.
bool before(int rule, const StockInfo& a, const StockInfo& b);
// Orders `rows` by `rule`; a rule outside 0 to 30 leaves them as they are.
void sortByRule(int rule, QList<StockRef>& rows);

}  // namespace OptionalSort
