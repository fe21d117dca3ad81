#pragma once

#include <QString>

// Opens the export page of one history list in the system browser. The address carries the
// session token, so it is never printed: a failure names the page only.
class HistoryExport final {
public:
    static constexpr const char* kDealPath = "ZadovodAvuVUD/trade/exportQueryTradeHolding";
    static constexpr const char* kSummaryPath = "ZadovodAvuVUD/trade/exportCengjiao";
    static constexpr const char* kOrderPath = "ZadovodAvuVUD/trade/exportWeiTuo";

    static void open(const char* path, const QString& nameOrCode, const QString& startDate, const QString& endDate);
};
