#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "common/controls/color_ref.h"

struct StockInfo;

// The texts and colours of the quote panels as pure functions of a stock record: the head, the
// two columns of quote fields, the book levels and the tick rows. "--" stands for what is not
// known or not quoted (no stock, a level the quote lacks or that is 0).
namespace QuotePanelFormat {

struct Text {
    QString text;
    ColorRef color;

    bool operator==(const Text&) const = default;
};

struct Field {
    // Untranslated title.
    QString title;
    Text value;

    bool operator==(const Field&) const = default;
};

struct Level {
    // Translated "卖" or "买" followed by the level number.
    QString label;
    Text price;
    Text quantity;
};

ColorRef riseColor();
ColorRef fallColor();

// The price decimals of the panels: getFixed of the stock, 2 without one.
int decimals(const StockInfo* stock);
// The last price, the change and the change per cent of the heads: red above 0, green below,
// "#COLOR_C5CDD8_222222" at 0 or without a stock.
ColorRef bySign(const StockInfo* stock);

// Quote fields, left column then right column, in display order.
std::vector<Field> leftFields(const StockInfo* stock, int decimals);
std::vector<Field> rightFields(const StockInfo* stock, int decimals);

// Book level `level` (1 to 5) of one side. A price or a quantity that the list lacks or that is
// 0 shows "--"; a price is red above the previous close, green below it.
Level askLevel(const StockInfo* stock, int level, int decimals);
Level bidLevel(const StockInfo* stock, int level, int decimals);
Level level(bool ask, int level, const QList<double>& prices, const QList<double>& quantities, double preClose,
            int decimals);

// One tick row: the time as HH:mm:ss ("--" when the text is no date and time), the price against
// the previous close, the quantity in 万 and 亿.
Text tickTime(const QString& time);
Text tickPrice(double price, double preClose, int decimals);
Text tickQuantity(double quantity);

// The chart head: the change per cent with 2 decimals; the right-panel head: as the number's
// shortest text (1.5 reads "1.5%"). Both "--%" without a stock.
Text chartHeadPercent(const StockInfo* stock);
Text panelHeadPercent(const StockInfo* stock);
// A price of the heads (the last price or the change) with the stock's decimals, "--" without one.
Text headPrice(const StockInfo* stock, double value, int decimals);
// The quote's currency, "--" without a stock or currency.
QString currency(const StockInfo* stock);

}  // namespace QuotePanelFormat
