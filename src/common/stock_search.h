#pragma once

#include <QList>
#include <QString>

#include "common/stock_universe.h"

// The suggestions of the stock search box, also used by the trade screen's code search: the
// tradable stocks whose code, then name, then pinyin key contains the query, in the universe's
// order. A stock that passes two or three of the tests is listed that many times; indexes and hot
// plates are never suggested. An empty query gives nothing.
QList<StockRef> searchStocks(const QString& query, const StockMap& universe);
// The same over the universe of the process.
QList<StockRef> searchStocks(const QString& query);

// The pinyin key of a stock's name (initials, then the full spelling), made on the first search
// that needs it and kept in the record: the start does not spend time or memory on keys for the
// many stocks nobody looks up.
const QString& searchKeyOf(StockInfo& stock);

// What the suggestion box shows when the search found nothing, in the current language.
QString searchStocksEmptyText();
