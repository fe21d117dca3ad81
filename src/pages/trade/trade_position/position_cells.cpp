/*
 * Turns a position's numbers into cell text through AppTool::formatMoney and Decimal::fixedText;
 * the two price texts take their decimal count from the stock's inner code.
 */
#include "pages/trade/trade_position/position_cells.h"

#include "common/app_tool.h"
#include "common/get_fixed.h"
#include "services/bean/trade_record_models.h"
#include "utils/common/decimal.h"

QString PositionCells::profit(double value)
{
    const QString text = AppTool::formatMoney(value, 2);
    return value > 0 ? QLatin1Char('+') + text : text;
}

QString PositionCells::money(double value)
{
    return AppTool::formatMoney(value, 2);
}

QString PositionCells::count(qint64 value)
{
    return AppTool::formatMoney(value);
}

QString PositionCells::percent(double value)
{
    return Decimal::fixedText(value, 2) + QLatin1Char('%');
}

QString PositionCells::avgPrice(const StockPositionInfo& p)
{
    // For a stock whose prices have 2 decimals, the average is written with 3.
    return Decimal::fixedText(p.avgPrice, getFixed(p.innerCode) + 1);
}

QString PositionCells::currentPrice(const StockPositionInfo& p)
{
    return Decimal::fixedText(p.currentPrice, getFixed(p.innerCode));
}

QString PositionCells::marginRate(const StockPositionInfo& p)
{
    // A ratio of 0.25 becomes 25 and is shown as 25.00%.
    return percent(p.marginRate * 100);
}
