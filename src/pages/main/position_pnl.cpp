#include "pages/main/position_pnl.h"

#include <cmath>

#include "common/app_tool.h"
#include "common/decimal.h"

void PositionPnl::applyPrice(StockPositionInfo& p, double price, const RateTable& rates)
{
    const double holdCount = static_cast<double>(p.holdCount);
    const double sign = p.openType == 1 ? 1.0 : -1.0;
    // The order of the operations is the server's: the figures must match its own to the cent.
    p.holdYk = (price - p.avgPrice) * holdCount;
    p.totalValue = price * holdCount;
    p.ykRatio = sign * (price - p.avgPrice) / p.avgPrice * 100;
    p.todayYk = p.totalValue - p.lastprice * static_cast<double>(p.beginCount) - p.todaybuyvalue;
    const double rate = sign < 0 ? Rate::getBuyRate(p.type, rates) : Rate::getSellRate(p.type, rates);
    p.hkdYk = price * rate * holdCount - p.hkdTotalValue;
    p.hkdValue = p.totalValue * rate;
}

std::optional<double> PositionPnl::movedPrice(const StockPositionInfo& position, const QString& quoteCode,
                                              double quoteLastPrice)
{
    if (position.innerCode != quoteCode)
        return std::nullopt;
    const double next = AppTool::doubleToDouble(quoteLastPrice, 3);
    // A quote without a usable price (NaN from a broken message) changes nothing.
    if (!std::isfinite(next))
        return std::nullopt;
    if (AppTool::doubleToDouble(position.currentPrice, 3) == next)
        return std::nullopt;
    return next;
}

double PositionPnl::totalStockYk(const QList<StockPositionInfo>& positions)
{
    double sum = 0;
    for (const StockPositionInfo& p : positions)
        sum += p.hkdYk;
    return sum;
}

double PositionPnl::totalMarketValue(const QList<StockPositionInfo>& positions, double* boardValue)
{
    double sum = 0;
    double boards = 0;
    for (const StockPositionInfo& p : positions) {
        sum += p.hkdValue;
        if (p.stockType == 4 || p.stockType == 5)
            boards += p.hkdValue;
    }
    if (boardValue)
        *boardValue = boards;
    return sum;
}

double PositionPnl::totalWcCash(const QList<StockPositionInfo>& positions)
{
    double sum = 0;
    for (const StockPositionInfo& p : positions)
        sum += p.hkdValue * p.marginRate;
    return sum;
}

void PositionPnl::applyTotals(UnitAssetInfo& a, const QList<StockPositionInfo>& positions)
{
    const double yk = totalStockYk(positions);
    const double value = totalMarketValue(positions, &a.totalValuecy);
    const double wc = totalWcCash(positions);
    a.holdyk = yk;
    a.totalValue = value;
    a.wccash = wc + a.wtbzj;
    a.currentCash = a.realcash + a.holdyk - a.frozencash;
    a.fycash = a.currentCash - a.wccash;
    // No cash gives an infinite or undefined ratio; it is kept as it is and shown as "--".
    a.riskRate = a.wccash / a.currentCash;
    a.todayyk = a.currentCash - a.lastdaycash - a.todayDeposit + a.todayWithdrawal + a.frozencash
                - a.lastdayFrozenCash - a.transfercash;
    a.totalyk = a.currentCash - a.netIncome + a.frozencash - a.totalTransfercash;
}

QString PositionPnl::percentText(double percent, int decimals)
{
    if (!std::isfinite(percent))
        return Decimal::noValue();
    return AppTool::formatMoney(percent, decimals) + QLatin1Char('%');
}

QString PositionPnl::amountText(double amount, int decimals)
{
    return AppTool::formatMoney(amount, decimals);
}
