#pragma once

// What the stock page asks of the watch list: whether its list is loaded, to bind the quote keys
// of its stocks again, and to load the list anew (which binds them once it arrives). The
// watch-list controller provides it while it runs; the stock page asks for it when it needs it,
// so the two may be made in either order, and it asks nothing while there is none.
class StockWatchList {
public:
    virtual ~StockWatchList() = default;

    virtual bool hasStocks() const = 0;
    // Replaces every market quote key with those of the watch list.
    virtual void subscribe() = 0;
    virtual void getOptionalList() = 0;

    // The watch list of the process, or nullptr.
    static StockWatchList* current();
    static void install(StockWatchList* watchList);
    // Takes `watchList` away when it is the installed one; another one stays.
    static void uninstall(const StockWatchList* watchList);
};
