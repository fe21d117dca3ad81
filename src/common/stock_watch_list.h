#pragma once

#include <QString>
#include <QtGlobal>

class QObject;
struct StockInfo;

// What the other screens ask of the watch list: the stock page and the trade screen whether its
// list is loaded, to bind the quote keys of its stocks again, to load the list anew (which binds
// them once it arrives), whether a stock is on it and to mark a stock chosen; the order forms add
// the stock of an order. The watch-list controller provides it while it runs; the screens ask for
// it when they need it, so they may be made in either order, and they ask nothing while there is
// none.
class StockWatchList {
public:
    virtual ~StockWatchList() = default;

    virtual bool hasStocks() const = 0;
    // Replaces every market quote key with those of the watch list.
    virtual void subscribe() = 0;
    virtual void getOptionalList() = 0;
    virtual bool isOptional(const QString& innerCode) const = 0;
    // Marks `stock` selected (by innerCode) in every list, whichever tab shows it.
    virtual void onStockClick(const StockInfo& stock) = 0;

    // The watch list of the process, or nullptr.
    static StockWatchList* current();
    static void install(StockWatchList* watchList);
    // Takes `watchList` away when it is the installed one; another one stays.
    static void uninstall(const StockWatchList* watchList);

    // After an order or a close of the stock `stockId`: puts it on the server's watch list unless
    // the watch list of the process holds it already, and reloads that list once the server has
    // answered. A failure is silent and touches nothing else; the post is dropped with `context`.
    static void addAfterOrder(QObject* context, qint64 stockId, const QString& innerCode);
};
