/*
 * Wraps and unwraps the dialog's argument; the type check keeps a number from being converted into
 * a code.
 */
#include "common/quick_order_route.h"

#include "services/bean/stock_info.h"

QVariant QuickOrderRoute::argument(const StockInfo& stock)
{
    return QVariant(stock.innerCode);
}

QString QuickOrderRoute::stockCode(const QVariant& argument)
{
    return argument.typeId() == QMetaType::QString ? argument.toString() : QString();
}
