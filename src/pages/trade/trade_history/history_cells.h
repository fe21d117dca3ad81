#pragma once

#include <QString>

// The texts of the history lists' number columns.
class HistoryCells final {
public:
    // Profit and loss: "+" above 0, then two decimals with separators; "--" for a text that is no number.
    static QString profitText(double value);
    static QString profitText(const QString& value);
    // -1 loss, 0 none (or no number), 1 profit: the colour of a "盈亏" cell.
    static int profitSign(double value);
    static int profitSign(const QString& value);
    // A price with the stock's decimals (3 for Hong Kong, else 2), no separators.
    static QString priceText(double value, const QString& innerCode);
    // A numeric text with separators and `decimals`; "--" for a text that is no number.
    static QString moneyText(const QString& value, int decimals);
    // The average fill price: "--" when nothing was filled, else one decimal more than the price.
    static QString averagePriceText(double value, const QString& innerCode);
};
