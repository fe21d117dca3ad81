#pragma once

// What the stock page asks of the watch list: whether its list is loaded, to bind the quote keys
// of its stocks again, and to load the list anew (which binds them once it arrives). The
// watch-list controller provides it; until one is attached the page asks nothing.
class StockWatchList {
public:
    virtual ~StockWatchList() = default;

    virtual bool hasStocks() const = 0;
    // Replaces every market quote key with those of the watch list.
    virtual void subscribe() = 0;
    virtual void getOptionalList() = 0;
};
