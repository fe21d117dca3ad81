/*
 * Turns the typed texts of an order form, with rates and trading rules, into quantities and
 * amounts. Nothing is stored, so each result depends on the arguments alone. marginMoney and
 * estimateAmount share the lenient readers priceOf and quantityOf, where unreadable text counts as
 * 0. canBuyCount reads its price through AppTool instead, because it rounds before dividing.
 */
#include "pages/trade/trade_new/manager/buying_power.h"

#include <cmath>

#include "common/app_tool.h"

namespace {
namespace buying_power {
double priceOf(const QString& priceText)
{
    bool ok = false;
    const double price = QString(priceText).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(price) ? price : 0.0;
}
}  // namespace buying_power
}  // namespace

qint64 BuyingPower::canBuyCount(double cash, const MinChangeModel& rules, const QString& priceText, int digitInt,
                                double exchangeRate)
{
    if (priceText.trimmed().isEmpty())
        return 0;
    const double ratio = rules.rate == 0 ? 1.0 : rules.rate;
    const double price = AppTool::doubleToDouble(AppTool::stringToDouble(priceText, digitInt) * exchangeRate, digitInt);
    // A price that rounds to nothing buys nothing rather than everything.
    if (!(price > 0) || !std::isfinite(price) || !std::isfinite(cash) || cash <= 0)
        return 0;
    // Cash 10000 at ratio 0.5 and price 10 gives 10000 / 0.5 / 10 = 2000 shares.
    const double shares = std::floor(cash / ratio / price);
    if (!std::isfinite(shares))
        return 0;
    // Converting a double beyond the qint64 range is undefined, so the count is capped before the
    // cast.
    qint64 n = shares > 9.0e15 ? qint64(9.0e15) : static_cast<qint64>(shares);
    if (n < rules.minValue)
        n = 0;
    else if (n > rules.maxValue)
        n = rules.maxValue;
    // Hands are applied after the limits, so a maxValue that is no multiple of the hand is still
    // brought to whole hands.
    return AppTool::stockCount(n, rules.handsNum).toLongLong();
}

double BuyingPower::marginMoney(const QString& numText, const QString& priceText, double exchangeRate,
                                double marginPercent, int digitInt)
{
    const double q = static_cast<double>(quantityOf(numText));
    return AppTool::doubleToDouble(q * buying_power::priceOf(priceText) * exchangeRate * marginPercent / 100.0, digitInt);
}

double BuyingPower::estimateAmount(const QString& priceText, const QString& numText, double exchangeRate)
{
    return buying_power::priceOf(priceText) * static_cast<double>(quantityOf(numText)) * exchangeRate;
}

qint64 BuyingPower::quickQuantity(qint64 whole, int partIndex, qint64 hand)
{
    if (whole <= 0 || partIndex < 0)
        return 0;
    // The integer division comes first: 1000 at partIndex 2 gives 333, which then goes down to
    // whole hands.
    return AppTool::stockCount(whole / (partIndex + 1), hand).toLongLong();
}

qint64 BuyingPower::sellableCount(qint64 positionAvailable, qint64 kynum)
{
    // A negative position counts as 0 so that it doesn't eat into kynum.
    return (positionAvailable < 0 ? 0 : positionAvailable) + kynum;
}

qint64 BuyingPower::startingSellQuantity(qint64 sellable, const MinChangeModel& rules)
{
    if (sellable < rules.minValue)
        return sellable;
    if (rules.maxValue < sellable)
        return rules.maxValue;
    return rules.minValue;
}

qint64 BuyingPower::quantityOf(const QString& numText)
{
    bool ok = false;
    const qint64 q = QString(numText).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    // A number too long for qint64 gives 0 here, whereas OrderFormInput::quantity turns it into
    // the largest value.
    return ok && q > 0 ? q : 0;
}
