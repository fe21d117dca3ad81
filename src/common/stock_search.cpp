#include "common/stock_search.h"

#include "utils/translation/translator.h"

namespace {
bool isTradable(const StockRef& stock)
{
    return stock && stock->category == 1;
}
}  // namespace

QList<StockRef> searchStocks(const QString& query, const StockMap& universe)
{
    QList<StockRef> found;
    if (query.isEmpty())
        return found;
    const QString q = query.toLower();
    const QList<StockRef>& stocks = universe.values();
    for (const StockRef& stock : stocks)
        if (isTradable(stock) && stock->code.toLower().contains(q))
            found.append(stock);
    for (const StockRef& stock : stocks)
        if (isTradable(stock) && stock->name.toLower().contains(q))
            found.append(stock);
    // The pinyin key is compared as stored: a capital in it never matches the lowered query.
    for (const StockRef& stock : stocks)
        if (isTradable(stock) && stock->searchKey.contains(q))
            found.append(stock);
    return found;
}

QList<StockRef> searchStocks(const QString& query)
{
    return searchStocks(query, StockUniverse::current().stockListMaps);
}

QString searchStocksEmptyText()
{
    return Translator::tr(QStringLiteral("未能找到结果"));
}
