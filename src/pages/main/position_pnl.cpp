#include "pages/main/position_pnl.h"

#include <cmath>

#include "common/app_tool.h"
#include "utils/common/decimal.h"

namespace {
namespace position_pnl {

// AppTool::doubleToDouble(x, 3) without its text round trip where the answer is plain: away from
// a half, the nearest thousandth is round(x·1000) / 1000, and dividing that whole number by 1000
// gives the very double that reading its decimal text gives (both are correctly rounded). Near a
// half, the exact binary value decides, so the text helper does. Every quote of the feed passes
// here twice.
double roundPrice(double x)
{
    const double scaled = x * 1000;
    if (std::abs(scaled) < 1e9) {
        const double fraction = scaled - std::floor(scaled);
        if (std::abs(fraction - 0.5) > 1e-6)
            return std::round(scaled) / 1000;
    }
    return AppTool::doubleToDouble(x, 3);
}

}  // namespace position_pnl
}  // namespace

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
    const double next = position_pnl::roundPrice(quoteLastPrice);
    // A quote without a usable price changes nothing: NaN from a broken message, or a last price
    // of 0 before the first trade or from a message without the field (protobuf reads it as 0).
    if (!std::isfinite(next) || next <= 0)
        return std::nullopt;
    if (position_pnl::roundPrice(position.currentPrice) == next)
        return std::nullopt;
    return next;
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

double PositionPnl::marginOf(double hkdValue, double marginRate)
{
    // A short position's value comes negative (its quantity is, so that its profit reads right);
    // the margin it ties up is that of its size, as a long one's.
    return std::abs(hkdValue) * marginRate;
}

double PositionPnl::totalWcCash(const QList<StockPositionInfo>& positions)
{
    double sum = 0;
    for (const StockPositionInfo& p : positions)
        sum += marginOf(p.hkdValue, p.marginRate);
    return sum;
}

PositionPnl::Sums PositionPnl::sums(const QList<StockPositionInfo>& positions)
{
    Sums s;
    for (const StockPositionInfo& p : positions) {
        s.stockYk += p.hkdYk;
        s.marketValue += p.hkdValue;
        if (p.stockType == 4 || p.stockType == 5)
            s.boardValue += p.hkdValue;
        s.wcCash += marginOf(p.hkdValue, p.marginRate);
    }
    return s;
}

void PositionPnl::applyTotals(UnitAssetInfo& a, const QList<StockPositionInfo>& positions)
{
    applyTotals(a, sums(positions));
}

void PositionPnl::applyTotals(UnitAssetInfo& a, const Sums& sums)
{
    a.totalValuecy = sums.boardValue;
    a.holdyk = sums.stockYk;
    a.totalValue = sums.marketValue;
    a.wccash = sums.wcCash + a.wtbzj;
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
