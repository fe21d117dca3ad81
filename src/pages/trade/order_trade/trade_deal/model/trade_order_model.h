#pragma once

#include <QString>
#include <QVariant>

// What the order confirmation shows of one limit order; filled by the order form and only
// displayed, never sent or stored. The field names are those of the record the forms share.
struct TradeOrderModel {
    QString id;           // the stock's name; "" without a stock
    QString bankUser;     // the stock's code; "0" without a stock
    QString bankAccount;  // the price as the price field shows it
    QString bankName;     // the quantity and the translated "股"
    QString swiftCode;    // the amount text

    // "p × q c " with d decimals and separators, and for another currency than HKD
    // " (≈ p × q × r HKD)" after it (two blanks before the parenthesis).
    static QString amountText(double price, qint64 quantity, const QString& currency, double rate, int decimals);

    bool operator==(const TradeOrderModel&) const = default;
};

// The two dialogs between a decision and a message to the trading server, as logic opens them
// through the Navigator: the confirmation of a limit order, answering true on "确定", and the
// yes-or-no question of the trade records.
namespace TradeConfirmRoute {
inline constexpr char id[] = "trade_confirm";
QVariant argument(const TradeOrderModel& order, bool buy);
TradeOrderModel order(const QVariant& argument);
bool isBuy(const QVariant& argument);
}  // namespace TradeConfirmRoute

namespace TradeDialogRoute {
inline constexpr char id[] = "trade_dialog";
// Title and content already translated.
QVariant argument(const QString& title, const QString& content);
QString title(const QVariant& argument);
QString content(const QVariant& argument);
}  // namespace TradeDialogRoute
