#pragma once

#include <QString>

struct StockPositionInfo;

// The texts of the positions tab's cells, written as the columns show them.
class PositionCells final {
public:
    // "+" above 0, then thousands separators and 2 decimals: 1234.5 gives "+1,234.50".
    static QString profit(double value);
    // Separators and 2 decimals.
    static QString money(double value);
    // The quantity with separators.
    static QString count(qint64 value);
    // 2 decimals and "%": the ratio as received, no sign added.
    static QString percent(double value);
    // The average price carries one decimal more than the stock's prices.
    static QString avgPrice(const StockPositionInfo& p);
    static QString currentPrice(const StockPositionInfo& p);
    // The margin ratio times 100.
    static QString marginRate(const StockPositionInfo& p);
};
