#pragma once

#include <QStringList>

// The seven chart tabs of the stock page: tab 0 the minute chart, tabs 1 to 6 K-lines. Stocks and
// indexes have tab sets of their own; the session maths and the K-line chart count periods in the
// tabs of the stock set ("period keys": 1, 5, 10, 30, 60 minutes, 6 days and longer).
class StockChartTabs final {
public:
    StockChartTabs() = delete;

    static constexpr int kMinuteTab = 0;
    static constexpr int kTabCount = 7;
    static constexpr int kDayKey = 6;

    // The tab titles, translated now.
    static QStringList titles(bool isIndex);
    // The quote server's "klineType" of K-line tab `tab` (1 to 6); 0 for any other tab.
    static int klineType(int tab, bool isIndex);
    // The period key of K-line tab `tab`; 0 for any other tab. The index set's week and month
    // bars have no bucketing of their own: like day bars they keep their time and take every
    // live quote into the last bar.
    static int periodKey(int tab, bool isIndex);
    // Whether K-line tab `tab` shows day bars (the index set's week and month share their key).
    static bool isDayTab(int tab, bool isIndex);
    // The business type of quote requests: 5 Hong Kong (type 1), 2 mainland China (type 3), 6
    // any other type.
    static int businessType(int stockType);
    // Price decimals of the charts: 3 for stock type 6, else 2 for mainland China, else 3.
    static int chartDecimals(int type, int stockType);
};
