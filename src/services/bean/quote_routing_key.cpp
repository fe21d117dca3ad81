/*
 * Turns away an empty or wildcard code before building the key; only the wildcard case is reported
 * on the console.
 */
#include "services/bean/quote_routing_key.h"

#include "utils/common/console.h"

QString QuoteRoutingKey::forStock(qint64 type, const QString& innerCode)
{
    if (innerCode.isEmpty())
        return {};
    if (innerCode.contains(QLatin1Char('*')) || innerCode.contains(QLatin1Char('#'))) {
        Console::print(QStringLiteral("no routing key for the code \"%1\": it holds a wildcard").arg(innerCode));
        return {};
    }
    // innerCode is filled in last, so a percent sign and digit inside it are not taken for a place
    // marker.
    return QStringLiteral("stock.%1.%2").arg(type).arg(innerCode);
}
