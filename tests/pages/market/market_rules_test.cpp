// The market list's rules without a display or a server: the row window and its texts, the
// re-anchor threshold, the markets, the cell texts and colours, the merge of quotes into a record
// and the timing of the price-change sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/market_cell_format.h"
#include "common/quote_fields.h"
#include "common/stock_universe.h"
#include "pages/market/market_change_animation.h"
#include "pages/market/market_rows.h"

namespace {

using MarketCellFormat::Tone;
using MarketRows::Window;
namespace market_rules_test {

// Builds rows whose code tells their index: row 280 is 600280_XSHG. This lets the tests below read
// the bounds of a window straight from a text or a key.
StockMap rowsOf(int count, int type = 3)
{
    StockMap rows;
    for (int i = 0; i < count; ++i) {
        auto stock = std::make_shared<StockInfo>();
        stock->innerCode = QStringLiteral("%1_XSHG").arg(600000 + i);
        stock->type = type;
        rows.insertIfAbsent(stock->innerCode, stock);
    }
    return rows;
}

TEST(MarketRowsTest, TheWindowReachesTwentyRowsBackAndFortyOn)
{
    struct Case {
        int anchor;
        int count;
        Window window;
    };
    // The window starts at anchor - 20 and ends before anchor + 40, both held within 0 and the
    // count: 500 gives 480 to 540, 990 of 1000 gives 970 to 1000. An anchor behind the end, 1200
    // of 1000, gives the empty window {1000, 1000} and not a reversed one.
    const Case cases[] = {
        {0, 1000, {0, 40}},     {500, 1000, {480, 540}}, {0, 30, {0, 30}},     {300, 1000, {280, 340}},
        {20, 1000, {0, 60}},    {990, 1000, {970, 1000}}, {0, 0, {0, 0}},       {1200, 1000, {1000, 1000}},
        {5, 3, {0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarketRows::windowAround(c.anchor, c.count), c.window) << "anchor " << c.anchor << " of " << c.count;
        // 20 rows back and 40 on make 60 at most, which bounds how many codes one request can
        // carry.
        EXPECT_LE(MarketRows::windowAround(c.anchor, c.count).size(), 60);
    }
}

TEST(MarketRowsTest, TheContractTextEndsEveryCodeWithACommaAndTheKeysFollowRowOrder)
{
    const StockMap rows = rowsOf(1000);
    EXPECT_EQ(MarketRows::contractText(rows, {0, 3}), QStringLiteral("600000_XSHG,600001_XSHG,600002_XSHG,"));
    // An empty window yields an empty text without a lone comma, also for a list that has no rows
    // at all.
    EXPECT_EQ(MarketRows::contractText(rows, {0, 0}), QString());
    EXPECT_EQ(MarketRows::contractText(StockMap(), MarketRows::windowAround(0, 0)), QString());

    // After a reconnect at anchor 300 the keys cover rows 280 to 339.
    const QStringList keys = MarketRows::routingKeys(rows, MarketRows::windowAround(300, int(rows.size())));
    ASSERT_EQ(keys.size(), 60);
    EXPECT_EQ(keys.first(), QStringLiteral("stock.3.600280_XSHG"));
    EXPECT_EQ(keys.last(), QStringLiteral("stock.3.600339_XSHG"));
    const QString text = MarketRows::contractText(rows, MarketRows::windowAround(500, int(rows.size())));
    EXPECT_TRUE(text.startsWith(QStringLiteral("600480_XSHG,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",600539_XSHG,")));
    // Each code ends with a comma, the last one included, so the number of commas is the number of
    // codes.
    EXPECT_EQ(text.count(QLatin1Char(',')), 60);

    // The middle part of a key is the type of the stock, here 1 where the rows above have 3.
    EXPECT_EQ(MarketRows::routingKeys(rowsOf(2, 1), {0, 2}),
              (QStringList{QStringLiteral("stock.1.600000_XSHG"), QStringLiteral("stock.1.600001_XSHG")}));
}

TEST(MarketRowsTest, AListRestingMoreThanTwentyRowsAwayReanchors)
{
    struct Case {
        double offset;
        int row;
        bool reanchors;  // from anchor 0
    };
    // The row is the offset divided by 36.8, rounded down: 740 gives 20.1 and so row 20, while
    // 772.8 is exactly 21 rows. A list pulled above its top, -40, still counts as row 0.
    const Case cases[] = {
        {780, 21, true}, {740, 20, false}, {736, 20, false}, {772.8, 21, true}, {0, 0, false}, {-40, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarketRows::rowAtOffset(c.offset), c.row) << c.offset;
        EXPECT_EQ(MarketRows::needsReanchor(MarketRows::rowAtOffset(c.offset), 0), c.reanchors) << c.offset;
    }
    // Back towards the anchor counts the same.
    EXPECT_TRUE(MarketRows::needsReanchor(0, 21));
    // From 21 to 1 are exactly twenty rows, which is still near enough; 21 to 0 above is one more.
    EXPECT_FALSE(MarketRows::needsReanchor(1, 21));
}

TEST(MarketRowsTest, EachMarketIdPicksItsUniverseMapAndBusinessType)
{
    // The maps of this universe have not been filled, so comparing their contents could not tell
    // one from another. The cases therefore hold addresses, and the result must point into this
    // very object.
    const StockUniverse u;
    struct Case {
        int id;
        const StockMap* rows;
        int businType;
        bool limits;
    };
    const Case cases[] = {
        {107, &u.hsStockListMaps, 2, true}, {101, &u.hStockListMaps, 2, true},  {102, &u.sStockListMaps, 2, true},
        {103, &u.hkStockListMaps, 5, false}, {108, &u.usStockListMaps, 6, false}, {104, &u.mStockListMaps, 6, false},
        {105, &u.nyStockListMaps, 6, false}, {106, &u.naStockListMaps, 6, false},
    };
    for (const Case& c : cases) {
        const auto market = MarketRows::marketOf(c.id, u);
        // An ASSERT, because the next lines read through the result and an unknown id yields an
        // empty one.
        ASSERT_TRUE(market) << c.id;
        EXPECT_EQ(market->rows, c.rows) << c.id;
        EXPECT_EQ(market->businType, c.businType) << c.id;
        EXPECT_EQ(MarketRows::showsLimitColumns(c.id), c.limits) << c.id;
    }
    // An id outside the table gives no market; there is no fallback to a default one.
    EXPECT_FALSE(MarketRows::marketOf(109, u));
    EXPECT_FALSE(MarketRows::marketOf(0, u));
}

// Fills the fields of the record itself and leaves its quote untouched. Tests that need a previous
// close, book levels or limits add them through editQuote().
StockInfo priced(int type, double last, double change, double percent)
{
    StockInfo s;
    s.type = type;
    s.code = QStringLiteral("00700");
    s.name = QStringLiteral("腾讯控股");
    s.lastPrice = last;
    s.riseNum = change;
    s.risePercent = percent;
    return s;
}

TEST(MarketCellFormatTest, PricesChangesAndVolumesAsTheListShowsThem)
{
    using namespace MarketCellFormat;
    struct Case {
        const char* what;
        StockInfo stock;
        int column;
        int decimals;
        Cell cell;
    };
    // The prices lie around the previous close of 10.5 so that each tone occurs: the bid of 10.49
    // is below it, the ask of 10.51 above it and the low of 10.5 equal to it.
    StockInfo book = priced(3, 10.5, 0, 0);
    StockInfo::Quote& quote = book.editQuote();
    quote.preClosePrice = 10.5;
    quote.bidPrices = {10.49};
    quote.askPrices = {10.51};
    quote.bidQtys = {123456};
    quote.askQtys = {250000000};
    quote.totalQty = 98765;
    quote.highPrice = 10.8;
    quote.lowPrice = 10.5;
    quote.limitUpPrice = 11.55;
    quote.limitDownPrice = 9.45;
    // A copy whose levels are then removed. The edit must not reach back into book, because cases
    // below still expect its bid of 10.49 and its ask of 10.51.
    StockInfo empty = book;
    StockInfo::Quote& emptyBook = empty.editQuote();
    emptyBook.bidPrices.clear();
    emptyBook.bidQtys.clear();
    emptyBook.askPrices.clear();
    // A quote whose first levels are 0: a market without bids or asks at the moment.
    StockInfo zeroLevel = book;
    // Without a special rule a price of 0 would lie below the close of 10.5 and take the falling
    // tone; the cases expect the plain one. The second bid of 10.48 must not step in for the
    // first.
    StockInfo::Quote& zeroBook = zeroLevel.editQuote();
    zeroBook.bidPrices = {0, 10.48};
    zeroBook.askPrices = {0};
    const StockInfo hk = priced(1, 12.3, 0.1, 0.82);
    // Prices take their tone from the previous close, changes from their sign. Quantities are
    // shortened, 123456 / 10000 = 12.3456 to 12.35万 and 250000000 / 100000000 to 2.50亿, but the
    // volume is written out with separators. The cases that differ only in type or decimals show
    // that the number of decimals comes from the caller.
    const Case cases[] = {
        {"hk price, 3 decimals", hk, kLastPrice, 3, {QStringLiteral("12.300"), Tone::Up}},
        {"hk change signed", hk, kChange, 3, {QStringLiteral("+0.100"), Tone::Up}},
        {"hk percent signed", hk, kChangeRate, 3, {QStringLiteral("+0.82%"), Tone::Up}},
        {"a-share price, 2 decimals", priced(3, 12.3, 0.1, 0.82), kLastPrice, 2, {QStringLiteral("12.30"), Tone::Up}},
        {"fall", priced(3, 11.8, -0.05, -0.42), kChange, 2, {QStringLiteral("-0.05"), Tone::Down}},
        {"fall percent", priced(3, 11.8, -0.05, -0.42), kChangeRate, 2, {QStringLiteral("-0.42%"), Tone::Down}},
        {"no change", priced(3, 11.8, 0, 0), kChange, 2, {QStringLiteral("0.00"), Tone::Plain}},
        {"no change percent", priced(3, 11.8, 0, 0), kChangeRate, 2, {QStringLiteral("0.00%"), Tone::Plain}},
        {"bid below close", book, kBidPrice, 2, {QStringLiteral("10.49"), Tone::Down}},
        {"ask above close", book, kAskPrice, 2, {QStringLiteral("10.51"), Tone::Up}},
        {"low at close", book, kLow, 2, {QStringLiteral("10.50"), Tone::Plain}},
        {"high above close", book, kHigh, 2, {QStringLiteral("10.80"), Tone::Up}},
        {"bid qty in 万", book, kBidQty, 2, {QStringLiteral("12.35万"), Tone::Plain}},
        {"ask qty in 亿", book, kAskQty, 2, {QStringLiteral("2.50亿"), Tone::Plain}},
        {"volume in full", book, kVolume, 2, {QStringLiteral("98,765"), Tone::Plain}},
        {"empty bid list shows a plain 0", empty, kBidPrice, 2, {QStringLiteral("0.00"), Tone::Plain}},
        {"empty ask list shows a plain 0", empty, kAskPrice, 2, {QStringLiteral("0.00"), Tone::Plain}},
        {"zero bid level is plain", zeroLevel, kBidPrice, 2, {QStringLiteral("0.00"), Tone::Plain}},
        {"zero ask level is plain", zeroLevel, kAskPrice, 3, {QStringLiteral("0.000"), Tone::Plain}},
        {"empty bid qty shows 0", empty, kBidQty, 2, {QStringLiteral("0"), Tone::Plain}},
        {"previous close is red", book, kPreClose, 2, {QStringLiteral("10.50"), Tone::Up}},
        {"limit up red", book, kLimitUp, 2, {QStringLiteral("11.55"), Tone::Up}},
        {"limit down green", book, kLimitDown, 2, {QStringLiteral("9.45"), Tone::Down}},
        {"no limits outside A shares", hk, kLimitUp, 3, {QString(), Tone::Plain}},
        {"code colour", hk, kCode, 3, {QStringLiteral("00700"), Tone::Code}},
        {"name colour", hk, kName, 3, {QStringLiteral("腾讯控股"), Tone::Code}},
        {"not a number", priced(3, std::nan(""), 0, 0), kLastPrice, 2, {QStringLiteral("--"), Tone::Plain}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(c.stock, c.column, 0, c.decimals, QStringLiteral("上交所")), c.cell) << c.what;

    // The row index counts from 0 and the column from 1, so row 41 shows 42.
    EXPECT_EQ(cell(hk, kIndex, 41, 3, QString()).text, QStringLiteral("42"));
    // The market's name is handed in by the caller; without one the cell shows a dash.
    EXPECT_EQ(cell(hk, kMarket, 0, 3, QString()), (Cell{QStringLiteral("--"), Tone::Plain}));
    EXPECT_EQ(cell(hk, kMarket, 0, 3, QStringLiteral("港交所")).text, QStringLiteral("港交所"));
    StockInfo timed = hk;
    timed.editQuote().quoteTime = QStringLiteral("20261214093001");
    EXPECT_EQ(cell(timed, kQuoteTime, 0, 3, QString()).text, QStringLiteral("20261214093001"));
    EXPECT_EQ(colorOf(Tone::Up), ColorRef::fixed(kUpArgb));
    EXPECT_EQ(colorOf(Tone::Down), ColorRef::fixed(kDownArgb));
}

TEST(MarketCellFormatTest, TheWatchListShowsLimitsForEveryMarketAndAPlainDashAtZero)
{
    using namespace MarketCellFormat;
    StockInfo limited = priced(3, 10.5, 0, 0);
    limited.editQuote().limitUpPrice = 11.55;
    limited.editQuote().limitDownPrice = 9.45;
    const StockInfo unlimited = priced(3, 10.5, 0, 0);
    StockInfo hk = priced(1, 12.3, 0.1, 0.82);
    // Copied before the limit is set on the next line, so this record keeps a limit of 0.
    const StockInfo hkUnlimited = hk;
    hk.editQuote().limitUpPrice = 13.53;
    // The stock is held by reference, which is enough here because the records live as long as the
    // table of cases does.
    const struct {
        const char* what;
        const StockInfo& stock;
        int column;
        Cell cell;
    } cases[] = {
        {"a-share limit up", limited, kLimitUp, {QStringLiteral("11.550"), Tone::Up}},
        {"a-share limit down", limited, kLimitDown, {QStringLiteral("9.450"), Tone::Down}},
        {"a-share without limits, up", unlimited, kLimitUp, {QStringLiteral("--"), Tone::Plain}},
        {"a-share without limits, down", unlimited, kLimitDown, {QStringLiteral("--"), Tone::Plain}},
        {"hong kong without limits", hkUnlimited, kLimitUp, {QStringLiteral("--"), Tone::Plain}},
        {"hong kong with a limit sent", hk, kLimitUp, {QStringLiteral("13.530"), Tone::Up}},
        {"hong kong, the other limit 0", hk, kLimitDown, {QStringLiteral("--"), Tone::Plain}},
        // Every other column is the market list's.
        {"change", hk, kChange, {QStringLiteral("+0.100"), Tone::Up}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(watchListCell(c.stock, c.column, 0, 3, QStringLiteral("港交所")), c.cell) << c.what;
        // The limit columns are left out because the two lists differ there on purpose: for a Hong
        // Kong stock the market list shows an empty text, the watch list a dash or the limit.
        if (c.column != kLimitUp && c.column != kLimitDown) {
            EXPECT_EQ(watchListCell(c.stock, c.column, 0, 3, QString()), cell(c.stock, c.column, 0, 3, QString()))
                << c.what;
        }
    }
}

TEST(QuoteFieldsTest, SnapshotsFillEmptyBookLevelsAndLiveQuotesKeepThemEmpty)
{
    // The tick sets two bid levels and leaves the ask levels and the total quantity unset, so that
    // one record shows both the copied and the filled-in values.
    TickInfo tick;
    tick.contractNo1 = QStringLiteral("00700");
    tick.tapidtstamp = QStringLiteral("20261214101500");
    tick.qLastPrice = 380.2;
    tick.qChangeValue = -1.4;
    tick.qChangeRate = -0.37;
    tick.qBidPrice = {380.0, 379.8};
    tick.qBidQty = {1200, 800};
    tick.qPreClosingPrice = 381.6;
    tick.qLimitUpPrice = 419.8;
    StockInfo stock;
    QuoteFields::fromTick(stock, tick);
    EXPECT_EQ(stock.lastPrice, 380.2);
    EXPECT_EQ(stock.riseNum, -1.4);
    EXPECT_EQ(stock.risePercent, -0.37);
    EXPECT_EQ(stock.quote().bidPrices, (QList<double>{380.0, 379.8}));
    EXPECT_EQ(stock.quote().bidQtys, (QList<double>{1200, 800}));
    // A snapshot without ask levels leaves one level of 0 in the record, not an empty list.
    EXPECT_EQ(stock.quote().askPrices, QList<double>{0});
    EXPECT_EQ(stock.quote().askQtys, QList<double>{0});
    EXPECT_EQ(stock.quote().totalQty, 0);
    EXPECT_EQ(stock.quote().preClosePrice, 381.6);
    EXPECT_EQ(stock.quote().limitUpPrice, 419.8);
    EXPECT_EQ(stock.quote().quoteTime, QStringLiteral("20261214101500"));

    HqMsg::YsHqInfo quote;
    quote.set_contractno1("00700");
    quote.set_qlastprice(380.4);
    quote.set_qtotalqty(5123456);
    quote.add_qbidqty(700);
    quote.set_tapidtstamp("20261214101501");
    // Goes into the record the snapshot has just filled. That way the checks can tell a replaced
    // list from a kept one: the two old bid prices must be gone, although the quote brings none of
    // its own.
    QuoteFields::fromLive(stock, quote);
    EXPECT_EQ(stock.lastPrice, 380.4);
    EXPECT_EQ(stock.quote().totalQty, 5123456);
    EXPECT_EQ(stock.quote().bidQtys, QList<double>{700});
    // Where the snapshot left a single 0, the live quote leaves the list empty, so readers of a
    // record have to cope with both forms.
    EXPECT_TRUE(stock.quote().askQtys.isEmpty());
    EXPECT_TRUE(stock.quote().bidPrices.isEmpty());
    EXPECT_EQ(stock.quote().quoteTime, QStringLiteral("20261214101501"));
}

TEST(TextChangeAnimationTest, AChangedTextSweepsOnceForOneSecond)
{
    TextChangeAnimation cell;
    // The first text a cell gets has nothing to differ from, so no sweep starts.
    cell.show(QStringLiteral("10.50"), 0);
    EXPECT_FALSE(cell.isRunning(0));
    cell.show(QStringLiteral("10.51"), 100);
    EXPECT_TRUE(cell.isRunning(100));
    // The value is the elapsed share of the second: (600 - 100) / 1000 = 0.5.
    EXPECT_DOUBLE_EQ(cell.value(600), 0.5);
    // A second change 400 ms later continues the same sweep, which ends 1 s after the first.
    cell.show(QStringLiteral("10.52"), 500);
    // Still counted from the start at 100, so 400 ms give 0.4. A restart at the second change
    // would give 0 here.
    EXPECT_DOUBLE_EQ(cell.value(500), 0.4);
    EXPECT_TRUE(cell.isRunning(1099));
    // The end is exclusive: 999 ms after the start the sweep still runs, at 1000 ms it is over and
    // the value falls back to 0.
    EXPECT_FALSE(cell.isRunning(1100));
    EXPECT_EQ(cell.value(1100), 0);
    // The same text again starts nothing.
    cell.show(QStringLiteral("10.52"), 1200);
    EXPECT_FALSE(cell.isRunning(1200));
}

TEST(TextChangeAnimationTest, TheFirstQuoteOfABlankRowDoesNotSweep)
{
    struct Case {
        const char* before;
        const char* after;
        bool sweeps;
    };
    // An empty text, 0.00 and 0.00% count as blank, so the change away from them is not shown as a
    // movement. 0.000, the zero with three decimals, is not among them and does sweep.
    const Case cases[] = {
        {"0.00", "12.30", false}, {"0.00%", "+1.20%", false}, {"", "12.30", false},
        {"0.000", "12.300", true}, {"12.30", "12.30", false}, {"12.30", "12.31", true},
    };
    for (const Case& c : cases) {
        // A new object for each case, since a sweep or a text left by the previous one would
        // change the outcome.
        TextChangeAnimation cell;
        cell.show(QString::fromUtf8(c.before), 0);
        cell.show(QString::fromUtf8(c.after), 10);
        EXPECT_EQ(cell.isRunning(10), c.sweeps) << c.before << " -> " << c.after;
    }
}

}  // namespace market_rules_test
}  // namespace
