/*
 * Turns numbers, or numeric texts from the server's records, into cell texts and a colour sign.
 * The text overloads parse first through one helper and then share the formatting of the double
 * ones, so a text that is no number gives "--" and sign 0.
 */
#include "pages/trade/trade_history/history_cells.h"

#include <optional>

#include "common/app_tool.h"
#include "common/get_fixed.h"
#include "utils/common/decimal.h"

namespace {
namespace history_cells {

// Surrounding spaces are accepted; an empty text or one with thousands separators, such as
// "1,234.5", gives no value.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace history_cells
}  // namespace

QString HistoryCells::profitText(double value)
{
    return (value > 0 ? QStringLiteral("+") : QString()) + AppTool::formatMoney(value, 2);
}

QString HistoryCells::profitText(const QString& value)
{
    const std::optional<double> number = history_cells::numberOf(value);
    return number ? profitText(*number) : QStringLiteral("--");
}

int HistoryCells::profitSign(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

int HistoryCells::profitSign(const QString& value)
{
    const std::optional<double> number = history_cells::numberOf(value);
    return number ? profitSign(*number) : 0;
}

QString HistoryCells::priceText(double value, const QString& innerCode)
{
    return Decimal::fixedText(value, getFixed(innerCode));
}

QString HistoryCells::moneyText(const QString& value, int decimals)
{
    const std::optional<double> number = history_cells::numberOf(value);
    return number ? AppTool::formatMoney(*number, decimals) : QStringLiteral("--");
}

QString HistoryCells::averagePriceText(double value, const QString& innerCode)
{
    // An average of exactly 0 stands for no fill; otherwise a stock with 2 price decimals gets 3
    // here.
    if (value == 0)
        return QStringLiteral("--");
    return Decimal::fixedText(value, getFixed(innerCode) + 1);
}
