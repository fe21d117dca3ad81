#pragma once

#include <QString>

// The sort code of a list with sortable columns: one int per list, 0 for the list's own order;
// each sortable column owns an odd code (descending) and the next even code (ascending). A tap on a
// column's header steps its odd code to the even one, the even one to 0, and anything else to the
// column's odd code.
namespace SortCode {

// The code that follows `current` when the header of the column owning `odd` is tapped.
int next(int current, int odd);
// The header icon of the column owning `odd` while the list's code is `current`.
QString iconOf(int current, int odd);

}  // namespace SortCode
