/*
 * Orders watch-list rows by a single integer that holds both column and direction. Column k has
 * code 2k - 1 for descending and 2k for ascending, and 0 means ascending by code. A header tap
 * goes from heading to descending code to next rule; sorting goes the other way, from rule to
 * column to comparison.
 */
#include "pages/optional/optional_sort.h"

#include <algorithm>

#include "common/sort_code.h"

namespace {
namespace optional_sort {

struct SortColumn {
    const char16_t* key;
    int descending;
};
// Code and name share 1, so both headings sort by innerCode. The headings are the untranslated
// ones, so sorting does not depend on the language.
constexpr SortColumn kColumns[] = {
    {u"代码", 1},     {u"名称", 1},  {u"最新价", 3}, {u"涨跌", 5},  {u"涨跌幅", 7}, {u"买价", 9},
    {u"买量", 11},    {u"卖价", 13}, {u"卖量", 15},  {u"总成交量", 17}, {u"昨收", 19}, {u"开盘", 21},
    {u"最高", 23},    {u"最低", 25}, {u"涨停", 27},  {u"跌停", 29},
};

// A stock without price levels counts as 0 and sorts among the lowest.
double first(const QList<double>& levels)
{
    return levels.isEmpty() ? 0 : levels.first();
}

// The value column k (1 to 15) orders by.
double valueOf(int column, const StockInfo& s)
{
    const StockInfo::Quote& q = s.quote();
    switch (column) {
    case 2: return s.lastPrice;
    case 3: return s.riseNum;
    case 4: return s.risePercent;
    case 5: return first(q.bidPrices);
    case 6: return first(q.bidQtys);
    case 7: return first(q.askPrices);
    case 8: return first(q.askQtys);
    case 9: return q.totalQty;
    case 10: return q.preClosePrice;
    case 11: return q.openPrice;
    case 12: return q.highPrice;
    case 13: return q.lowPrice;
    case 14: return q.limitUpPrice;
    case 15: return q.limitDownPrice;
    default: return 0;
    }
}

bool ascending(int column, const StockInfo& a, const StockInfo& b)
{
    // QString compares by UTF-16 code units, a prefix first.
    if (column <= 1)
        return a.innerCode < b.innerCode;
    return valueOf(column, a) < valueOf(column, b);
}

}  // namespace optional_sort
}  // namespace

namespace OptionalSort {

int descendingCodeOf(const QString& key)
{
    for (const optional_sort::SortColumn& c : optional_sort::kColumns)
        if (key == QStringView(c.key))
            return c.descending;
    return 1;
}

int nextRule(int current, const QString& key)
{
    return SortCode::next(current, descendingCodeOf(key));
}

bool before(int rule, const StockInfo& a, const StockInfo& b)
{
    if (rule < 0 || rule > kMaxRule)
        return false;
    if (rule == 0)
        return optional_sort::ascending(1, a, b);
    // Integer division joins both directions: rules 7 and 8 give (7 + 1) / 2 = 4 and (8 + 1) / 2 =
    // 4, the change per cent, with odd 7 descending.
    const int column = (rule + 1) / 2;
    // A descending comparator is the ascending one with its operands exchanged.
    return rule % 2 == 1 ? optional_sort::ascending(column, b, a) : optional_sort::ascending(column, a, b);
}

// Moves the references, not the stocks. A rule out of range keeps the present order. std::sort is
// not stable, so rows with equal values may change places.
void sortByRule(int rule, QList<StockRef>& rows)
{
    if (rule < 0 || rule > kMaxRule)
        return;
    std::sort(rows.begin(), rows.end(), [rule](const StockRef& a, const StockRef& b) { return before(rule, *a, *b); });
}

}  // namespace OptionalSort
