#include "common/rate.h"

#include <cmath>
#include <optional>

#include "utils/common/decimal.h"
#include "common/stock_universe.h"

double Rate::getSellRate(qint64 type, const RateTable& rates)
{
    switch (type) {
    case 2:
        return lookUp(rates, QStringLiteral("RATE_USD_HKD_STOCK_SELL"));
    case 3:
        return lookUp(rates, QStringLiteral("RATE_CNY_HKD_STOCK_SELL"));
    }
    return 1;
}

double Rate::getBuyRate(qint64 type, const RateTable& rates)
{
    switch (type) {
    case 2:
        return lookUp(rates, QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
    case 3:
        return lookUp(rates, QStringLiteral("RATE_CNY_HKD_STOCK_BUY"));
    }
    return 1;
}

double Rate::getStockRate(const QString& currency, const QString& side, const RateTable& rates)
{
    if (currency != QLatin1String("USD") && currency != QLatin1String("CNY"))
        return 1;
    return lookUp(rates, QStringLiteral("RATE_") + currency + QStringLiteral("_HKD_STOCK_") + side);
}

double Rate::getOptionRate(const QString& from, const QString& to, const QString& side)
{
    return lookUp(StockUniverse::current().rateMaps,
                  QStringLiteral("RATE_") + from + QLatin1Char('_') + to + QStringLiteral("_STOCK_") + side);
}

double Rate::lookUp(const RateTable& rates, const QString& name)
{
    // An absent name reads as an empty value: both count as 1. A rate the server sent as text that is no number, or as 0, would turn every HKD figure into
    // 0 or "--"; it counts as missing instead.
    const QString text = rates.value(name).value.trimmed();
    if (text.isEmpty())
        return 1;
    const std::optional<double> value = Decimal::readNumber(text);
    if (!value || !std::isfinite(*value) || *value <= 0)
        return 1;
    return *value;
}
