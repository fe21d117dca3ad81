#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "common/rate.h"
#include "services/bean/trade_record_models.h"
#include "services/bean/unit_asset.h"

// The live profit-and-loss arithmetic of the session: one position's figures at a price, and the
// HKD account totals over all positions. Pure functions of their arguments; the rate table is
// handed in at every call.
class PositionPnl final {
public:
    // The figures of `position` at price `price`, in its trade currency and in HKD. `currentPrice`
    // is left to the caller.
    static void applyPrice(StockPositionInfo& position, double price, const RateTable& rates);

    // The price a quote brings to a position: the quote's last price at three decimals, or none
    // when the quote is of another stock or moves the price by less than that (nothing is then
    // recomputed and nothing redrawn).
    static std::optional<double> movedPrice(const StockPositionInfo& position, const QString& quoteCode,
                                            double quoteLastPrice);

    // Sums over the positions, in HKD.
    // Also gives the part of growth-board stocks (stockType 4 or 5) in `boardValue`.
    static double totalMarketValue(const QList<StockPositionInfo>& positions, double* boardValue);
    static double totalWcCash(const QList<StockPositionInfo>& positions);
    // The maintenance margin of one position: its HKD value's size times its margin rate, whatever
    // its side.
    static double marginOf(double hkdValue, double marginRate);

    // The HKD sums over the positions, each added in their order.
    struct Sums {
        double stockYk = 0;
        double marketValue = 0;
        double boardValue = 0;  // stocks of the growth boards (stockType 4 or 5)
        double wcCash = 0;
    };
    static Sums sums(const QList<StockPositionInfo>& positions);

    // Recomputes the derived totals of the HKD record from the positions; the figures the server
    // sent (cash, deposits, frozen and transferred amounts) are read as they are.
    static void applyTotals(UnitAssetInfo& hkd, const QList<StockPositionInfo>& positions);
    static void applyTotals(UnitAssetInfo& hkd, const Sums& sums);

    // Texts of a ratio or an amount with its decimals: "--" when the value is not finite (a risk
    // ratio over no cash, a ratio over an average price of 0), never "inf" or "nan".
    static QString percentText(double percent, int decimals = 2);
    static QString amountText(double amount, int decimals = 2);
};
