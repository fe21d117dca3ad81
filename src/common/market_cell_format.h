#pragma once

#include <vector>

#include <QString>

#include "common/controls/btn_info.h"
#include "common/controls/color_ref.h"

struct StockInfo;

// The texts and colours of the quote lists' cells, as pure functions of a stock record: prices
// with the stock's decimals, signed changes, volumes in 万 and 亿, "--" for what is unknown.
// The market list and the watch lists share them.
namespace MarketCellFormat {

enum Column : int {
    kIndex,
    kCode,
    kName,
    kLastPrice,
    kChange,
    kChangeRate,
    kBidPrice,
    kBidQty,
    kAskPrice,
    kAskQty,
    kVolume,
    kPreClose,
    kOpen,
    kHigh,
    kLow,
    kLimitUp,
    kLimitDown,
    kMarket,
    kQuoteTime,
    kColumnCount,
};

enum class Tone {
    Plain,  // the text colour of the theme
    Code,   // the code and name colour
    Up,     // the fixed red of a rise
    Down,   // the fixed green of a fall
};

struct Cell {
    QString text;
    Tone tone = Tone::Plain;

    bool operator==(const Cell&) const = default;
};

// The column headings in column order: id holds the untranslated heading (a sort key), title
// the translated one; each with its width, 36 high, its alignment and the heading colour.
std::vector<BtnInfo> titles();

// The cell of `column` for `stock` shown in list position `row` (0 first). `decimals` are the
// stock's price decimals; `marketName` the name of its market, empty when the market is unknown.
Cell cell(const StockInfo& stock, int column, int row, int decimals, const QString& marketName);
// The same with the decimals and the market name taken from the stock universe.
Cell cell(const StockInfo& stock, int column, int row);

// The watch-list page's cell: the market list's, except its two limit columns, which show their
// price for a stock of any market, and "--" in plain while the price is 0 (a market without daily
// limits, or none received yet).
Cell watchListCell(const StockInfo& stock, int column, int row, int decimals, const QString& marketName);
Cell watchListCell(const StockInfo& stock, int column, int row);

// Red above 0, green below, plain at 0.
Tone byChange(double change);
// A price against the previous close, compared at the shown decimals.
Tone byPreviousClose(double price, double preClose, int decimals);
ColorRef colorOf(Tone tone);

// The fixed rise and fall colours (ARGB), the same in both themes.
inline constexpr unsigned kUpArgb = 0xFFFB5B51;
inline constexpr unsigned kDownArgb = 0xFF27BB81;

}  // namespace MarketCellFormat
