/*
 * Turns a stock record into the text and tone of one table cell, and supplies the headings that go
 * above those cells. The short overload of cell looks up the decimals and market name and hands
 * them to the long one, where a switch over Column picks the field. The watch-list versions try
 * the two limit columns first and pass every other column on to cell. Tones stay symbolic until
 * colorOf turns them into colours. The heading table, the switch and the range test for decimals
 * all depend on the Column enum, so they must change together.
 */
#include "common/market_cell_format.h"

#include <iterator>
#include <optional>
#include <utility>

#include "common/get_fixed.h"
#include "common/ob_utils.h"
#include "common/stock_universe.h"
#include "services/bean/stock_info.h"
#include "utils/common/decimal.h"
#include "utils/translation/translator.h"

namespace MarketCellFormat {

namespace {
namespace market_cell_format {

// Gives 0 for an empty list, because QList::first needs at least one element.
double first(const QList<double>& list)
{
    return list.isEmpty() ? 0 : list.first();
}

// A book level without a price (an empty list, or 0 from the server) is no quote: compared with
// the previous close it would read as a fall, so it stays plain.
Tone levelTone(double price, double preClose, int decimals)
{
    return price == 0 ? Tone::Plain : byPreviousClose(price, preClose, decimals);
}

// Zero and negative changes return the text untouched. The sign follows the raw `change`, so a
// rise too small for the shown decimals still gets its plus.
QString signedText(const QString& text, double change)
{
    return change > 0 ? QLatin1Char('+') + text : text;
}

// One heading; titles() uses `key` both as the column's id and as the text to translate.
struct ColumnSpec {
    const char16_t* key;
    int width;
    Qt::Alignment alignment;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// In the order of Column.
constexpr ColumnSpec kColumns[] = {
    {u"序号", 60, Qt::AlignCenter}, {u"代码", 70, kLeft},     {u"名称", 112, kLeft},     {u"最新价", 98, kRight},
    {u"涨跌", 108, kRight},        {u"涨跌幅", 78, kRight},  {u"买价", 98, kRight},     {u"买量", 80, kRight},
    {u"卖价", 98, kRight},         {u"卖量", 70, kRight},    {u"总成交量", 88, kRight}, {u"昨收", 98, kRight},
    {u"开盘", 98, kRight},         {u"最高", 98, kRight},    {u"最低", 98, kRight},     {u"涨停", 98, kRight},
    {u"跌停", 98, kRight},         {u"交易市场", 134, kLeft}, {u"更新时间", 190, kLeft},
};
// Stops the build when a heading is missing or extra, but cannot notice two swapped rows.
static_assert(std::size(kColumns) == kColumnCount);

}  // namespace market_cell_format
}  // namespace

std::vector<BtnInfo> titles()
{
    std::vector<BtnInfo> titles;
    titles.reserve(std::size(market_cell_format::kColumns));
    for (const market_cell_format::ColumnSpec& c : market_cell_format::kColumns) {
        BtnInfo title;
        title.id = QString::fromUtf16(c.key);
        title.title = Translator::tr(title.id.toString());
        title.size = QSizeF(c.width, 36);
        title.alignment = c.alignment;
        title.color = ColorRef::key("#COLOR_C5CDD8_555555");
        titles.push_back(std::move(title));
    }
    return titles;
}

// NaN fails both comparisons and so comes out plain, like 0.
Tone byChange(double change)
{
    if (change > 0)
        return Tone::Up;
    if (change < 0)
        return Tone::Down;
    return Tone::Plain;
}

// Both sides are rounded first, so a difference the shown decimals hide gives no colour: at 2
// decimals, 10.004 against 10.001 is 10.00 on both sides and stays plain.
Tone byPreviousClose(double price, double preClose, int decimals)
{
    const double shown = Decimal::roundFixed(price, decimals);
    const double close = Decimal::roundFixed(preClose, decimals);
    if (shown > close)
        return Tone::Up;
    if (shown < close)
        return Tone::Down;
    return Tone::Plain;
}

ColorRef colorOf(Tone tone)
{
    switch (tone) {
    case Tone::Plain: return ColorRef::key("COLOR_FFFFFF_2222222");
    case Tone::Code: return ColorRef::key("#COLOR_FCBD31_DD8A06");
    case Tone::Up: return ColorRef::fixed(kUpArgb);
    case Tone::Down: return ColorRef::fixed(kDownArgb);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

Cell cell(const StockInfo& s, int column, int row, int d, const QString& marketName)
{
    // Taken once from riseNum and shared by last price, change and change rate, so these three
    // cells of a row have the same tone.
    const Tone change = byChange(s.riseNum);
    const StockInfo::Quote& q = s.quote();
    switch (Column(column)) {
    case kIndex: return {QString::number(row + 1), Tone::Plain};
    case kCode: return {s.code, Tone::Code};
    case kName: return {s.name, Tone::Code};
    case kLastPrice: return {Decimal::fixedText(s.lastPrice, d), change};
    case kChange: return {market_cell_format::signedText(Decimal::fixedText(s.riseNum, d), s.riseNum), change};
    case kChangeRate:
        // The rate has 2 decimals whatever `d` is, and its plus comes from riseNum, the same
        // source as its tone.
        return {market_cell_format::signedText(Decimal::fixedText(s.risePercent, 2) + QLatin1Char('%'), s.riseNum), change};
    case kBidPrice:
        return {Decimal::fixedText(market_cell_format::first(q.bidPrices), d), market_cell_format::levelTone(market_cell_format::first(q.bidPrices), q.preClosePrice, d)};
    case kBidQty: return {OBUtils::bigNumChangeNoZero(market_cell_format::first(q.bidQtys)), Tone::Plain};
    case kAskPrice:
        return {Decimal::fixedText(market_cell_format::first(q.askPrices), d), market_cell_format::levelTone(market_cell_format::first(q.askPrices), q.preClosePrice, d)};
    case kAskQty: return {OBUtils::bigNumChangeNoZero(market_cell_format::first(q.askQtys)), Tone::Plain};
    case kVolume: return {OBUtils::bigNumChangeNoZero(q.totalQty), Tone::Plain};
    case kPreClose: return {Decimal::fixedText(q.preClosePrice, d), Tone::Up};
    case kOpen: return {Decimal::fixedText(q.openPrice, d), Tone::Up};
    case kHigh: return {Decimal::fixedText(q.highPrice, d), byPreviousClose(q.highPrice, q.preClosePrice, d)};
    case kLow: return {Decimal::fixedText(q.lowPrice, d), byPreviousClose(q.lowPrice, q.preClosePrice, d)};
    // Only A shares have daily limits; other stocks leave the two cells empty.
    case kLimitUp: return s.type == 3 ? Cell{Decimal::fixedText(q.limitUpPrice, d), Tone::Up} : Cell{};
    case kLimitDown: return s.type == 3 ? Cell{Decimal::fixedText(q.limitDownPrice, d), Tone::Down} : Cell{};
    case kMarket: return {marketName.isEmpty() ? QStringLiteral("--") : marketName, Tone::Plain};
    case kQuoteTime: return {q.quoteTime, Tone::Plain};
    case kColumnCount: break;
    }
    // kColumnCount and numbers outside the enum end here as an empty plain cell.
    return {};
}

namespace {
namespace market_cell_format {

// An empty result means the column is not a limit column and the caller must use cell; a filled
// one is final.
std::optional<Cell> watchListLimit(const StockInfo& stock, int column, int decimals)
{
    if (column != kLimitUp && column != kLimitDown)
        return std::nullopt;
    const StockInfo::Quote& q = stock.quote();
    const double price = column == kLimitUp ? q.limitUpPrice : q.limitDownPrice;
    if (price == 0)
        return Cell{QStringLiteral("--"), Tone::Plain};
    return Cell{Decimal::fixedText(price, decimals), column == kLimitUp ? Tone::Up : Tone::Down};
}

}  // namespace market_cell_format
}  // namespace

Cell watchListCell(const StockInfo& stock, int column, int row, int decimals, const QString& marketName)
{
    // Has to come before cell, which would leave the limits blank for stocks whose type is not 3.
    if (const std::optional<Cell> limit = market_cell_format::watchListLimit(stock, column, decimals))
        return *limit;
    return cell(stock, column, row, decimals, marketName);
}

Cell watchListCell(const StockInfo& stock, int column, int row)
{
    if (const std::optional<Cell> limit = market_cell_format::watchListLimit(stock, column, getFixed(stock.innerCode)))
        return *limit;
    // Goes to the short overload because the market name still has to be looked up.
    return cell(stock, column, row);
}

Cell cell(const StockInfo& stock, int column, int row)
{
    QString marketName;
    // Other columns skip the lookup. An unknown marketNo leaves the name empty, which the long
    // overload shows as "--".
    if (column == kMarket) {
        const auto& markets = StockUniverse::current().marketMaps;
        if (markets.contains(stock.marketNo))
            marketName = markets.value(stock.marketNo).name;
    }
    // Relies on the enum's order: the columns that use the decimals lie between these two, so a
    // new price column belongs inside the range. Outside it the 2 is only a filler that no cell
    // reads.
    const bool priced = column >= kLastPrice && column <= kLimitDown;
    return cell(stock, column, row, priced ? getFixed(stock.innerCode) : 2, marketName);
}

}  // namespace MarketCellFormat
