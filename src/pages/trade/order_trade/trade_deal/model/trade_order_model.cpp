/*
 * Formats the amount line of an order and packs the arguments of the two dialog routes into
 * variant maps. Each argument function has reader functions that take the same map apart, so a key
 * must be spelled alike on both sides. A missing key, or an argument that is no map, reads as an
 * empty string or as false.
 */
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"

#include <QVariantMap>

#include "common/app_tool.h"

// 10.5 × 200 in USD at rate 7.8 with 2 decimals gives 2100 USD, followed by 2100 × 7.8 = 16380 HKD
// in the parenthesis. For HKD the rate is not used.
QString TradeOrderModel::amountText(double price, qint64 quantity, const QString& currency, double rate, int decimals)
{
    const double amount = price * static_cast<double>(quantity);
    QString text = AppTool::formatMoney(amount, decimals) + QLatin1Char(' ') + currency + QLatin1Char(' ');
    if (currency != QLatin1String("HKD"))
        text += QStringLiteral(" (≈ ") + AppTool::formatMoney(amount * rate, decimals) + QStringLiteral(" HKD)");
    return text;
}

namespace TradeConfirmRoute {
QVariant argument(const TradeOrderModel& order, bool buy)
{
    return QVariantMap{{QStringLiteral("name"), order.id},
                       {QStringLiteral("code"), order.bankUser},
                       {QStringLiteral("price"), order.bankAccount},
                       {QStringLiteral("quantity"), order.bankName},
                       {QStringLiteral("amount"), order.swiftCode},
                       {QStringLiteral("buy"), buy}};
}

TradeOrderModel order(const QVariant& argument)
{
    const QVariantMap map = argument.toMap();
    // The braces fill the struct by position, so these values must keep the order in which its
    // fields are declared.
    return {map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("code")).toString(),
            map.value(QStringLiteral("price")).toString(), map.value(QStringLiteral("quantity")).toString(),
            map.value(QStringLiteral("amount")).toString()};
}

bool isBuy(const QVariant& argument)
{
    return argument.toMap().value(QStringLiteral("buy")).toBool();
}
}  // namespace TradeConfirmRoute

namespace TradeDialogRoute {
QVariant argument(const QString& title, const QString& content)
{
    return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

QString title(const QVariant& argument)
{
    return argument.toMap().value(QStringLiteral("title")).toString();
}

QString content(const QVariant& argument)
{
    return argument.toMap().value(QStringLiteral("content")).toString();
}
}  // namespace TradeDialogRoute
