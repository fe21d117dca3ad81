/*
 * Finds stocks by running three passes over the same records, so code matches come before name
 * matches and those before pinyin matches. The pinyin pass fills in missing keys through
 * searchKeyOf(), which writes to the shared records even though the map is const.
 */
#include "common/stock_search.h"

#include "common/pinyin/pinyin.h"
#include "utils/translation/translator.h"

namespace {
namespace stock_search {
bool isTradable(const StockRef& stock)
{
    // The null test must come first. Category 1 is what StockUniverse::addStocks() gives to
    // stocks; indexes get 2 and hot plates 3.
    return stock && stock->category == 1;
}
}  // namespace stock_search
}  // namespace

QList<StockRef> searchStocks(const QString& query, const StockMap& universe)
{
    QList<StockRef> found;
    if (query.isEmpty())
        return found;
    const QString q = query.toLower();
    const QList<StockRef>& stocks = universe.values();
    for (const StockRef& stock : stocks)
        if (stock_search::isTradable(stock) && stock->code.toLower().contains(q))
            found.append(stock);
    for (const StockRef& stock : stocks)
        if (stock_search::isTradable(stock) && stock->name.toLower().contains(q))
            found.append(stock);
    // The pinyin key is compared as stored: a capital in it never matches the lowered query.
    for (const StockRef& stock : stocks)
        if (stock_search::isTradable(stock) && searchKeyOf(*stock).contains(q))
            found.append(stock);
    return found;
}

const QString& searchKeyOf(StockInfo& stock)
{
    // A null key means "not made yet". The inner test replaces a null result by a non-null one, so
    // a name without a key is not converted again at every search.
    if (stock.searchKey.isNull()) {
        stock.searchKey = Pinyin::searchKey(stock.name);
        if (stock.searchKey.isNull())
            stock.searchKey = QStringLiteral("");
    }
    return stock.searchKey;
}

QList<StockRef> searchStocks(const QString& query)
{
    return searchStocks(query, StockUniverse::current().stockListMaps);
}

QString searchStocksEmptyText()
{
    return Translator::tr(QStringLiteral("未能找到结果"));
}
