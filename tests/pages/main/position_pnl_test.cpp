// The live position and account arithmetic, with the worked figures of the broker's own screens.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <QElapsedTimer>
#include <QString>

#include "common/app_tool.h"
#include "common/frame_coalescer.h"
#include "common/rate.h"
#include "common/stock_universe.h"
#include "pages/main/position_book.h"
#include "pages/main/position_pnl.h"
#include "support/test_support.h"

namespace {
namespace position_pnl_test {

// Each name serves as the key and as the name inside the entry. Values stay text, as the table
// holds them, so the tests also cover how they are read as numbers.
RateTable rates(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    RateTable table;
    for (const auto& [name, value] : entries)
        table.insertIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
    return table;
}

// beginCount is set to holdCount, as if the whole holding dated from yesterday; a test with buys
// of today overrides it. The profit and value fields are left for the code under test to fill.
StockPositionInfo position(const char* innerCode, qint64 openType, qint64 type, double avgPrice, qint64 holdCount,
                           double currentPrice, double hkdTotalValue)
{
    StockPositionInfo p;
    p.innerCode = QString::fromLatin1(innerCode);
    p.openType = openType;
    p.type = type;
    p.avgPrice = avgPrice;
    p.holdCount = holdCount;
    p.beginCount = holdCount;
    p.currentPrice = currentPrice;
    p.hkdTotalValue = hkdTotalValue;
    return p;
}

// Buy and sell rates differ, so a mix-up of the two shows in the figures. The HKD to HKD entry is
// a trap: a lookup that used it would value 11,000 at 109,890.
const RateTable kRates = rates({{"RATE_CNY_HKD_STOCK_SELL", "1.08"},
                                {"RATE_CNY_HKD_STOCK_BUY", "1.07"},
                                {"RATE_USD_HKD_STOCK_SELL", "7.78"},
                                {"RATE_USD_HKD_STOCK_BUY", "7.80"},
                                {"RATE_HKD_HKD_STOCK_SELL", "9.99"}});

// Worked through for the first row: the profit is (11 − 10) × 1000 = 1000, which is 10 % of the
// cost of 10,000. The value is 11,000 × 1.08 = 11,880 HKD, and less the 10,000 HKD paid that
// leaves 1,880. With openType 2 the rate becomes 1.07 and only the ratio changes sign, because the
// quantity here is positive.
TEST(PositionPnl, WorkedFiguresLongShortAndHongKong)
{
    struct Case {
        const char* name;
        qint64 openType;
        qint64 type;
        double holdYk, totalValue, ykRatio, hkdValue, hkdYk;
    };
    const Case cases[] = {
        // avgPrice 10, 1000 held, price 11, hkdTotalValue 10000.
        {"long mainland uses the sell rate", 1, 3, 1000, 11000, 10, 11880, 1880},
        {"openType 2 uses the buy rate and turns the ratio", 2, 3, 1000, 11000, -10, 11770, 1770},
        {"Hong Kong is rate 1 whatever the table holds", 1, 1, 1000, 11000, 10, 11000, 1000},
        {"short Hong Kong", 2, 1, 1000, 11000, -10, 11000, 1000},
        {"long United States", 1, 2, 1000, 11000, 10, 85580, 75580},
        {"an unknown stock type is rate 1", 1, 9, 1000, 11000, 10, 11000, 1000},
    };
    for (const Case& c : cases) {
        StockPositionInfo p = position("600000_XSHG", c.openType, c.type, 10, 1000, 11, 10000);
        PositionPnl::applyPrice(p, 11, kRates);
        EXPECT_DOUBLE_EQ(p.holdYk, c.holdYk) << c.name;
        EXPECT_DOUBLE_EQ(p.totalValue, c.totalValue) << c.name;
        EXPECT_DOUBLE_EQ(p.ykRatio, c.ykRatio) << c.name;
        // Rates such as 1.07 have no exact binary value: the HKD figures carry its error.
        EXPECT_NEAR(p.hkdValue, c.hkdValue, 1e-9) << c.name;
        EXPECT_NEAR(p.hkdYk, c.hkdYk, 1e-9) << c.name;
    }
}

// Of 500 shares, 300 were held since yesterday and 200 were bought today at 305. The old ones gain
// 300 × 10 and the new ones 200 × 15, together 6,000, which is what the expected expression gives.
TEST(PositionPnl, TodaysProfitCountsYesterdaysHoldingAndTodaysBuys)
{
    StockPositionInfo p = position("00700", 1, 1, 300, 500, 0, 150000);
    // Replaces the 500 set by the helper; otherwise today's 200 would also be charged at
    // yesterday's price.
    p.beginCount = 300;
    p.lastprice = 310;
    p.todaybuyvalue = 200 * 305.0;
    PositionPnl::applyPrice(p, 320, kRates);
    // 320 × 500 − 310 × 300 − 61000
    EXPECT_DOUBLE_EQ(p.todayYk, 160000 - 93000 - 61000);
}

TEST(Rate, MissingEmptyOrUnreadableRatesCountAsOne)
{
    struct Case {
        const char* value;  // nullptr: absent from the table
        double expected;
    };
    // Zero, negative and "nan" do parse as numbers but are unusable as rates: 0 would wipe out a
    // value and −2 would turn its sign. They fall back to 1 like missing text, while blanks around
    // a good number are accepted.
    const Case cases[] = {{"1.085", 1.085}, {nullptr, 1}, {"", 1}, {"abc", 1}, {"0", 1}, {"-2", 1}, {"nan", 1}, {" 7.8 ", 7.8}};
    for (const Case& c : cases) {
        const RateTable table = c.value ? rates({{"RATE_CNY_HKD_STOCK_SELL", c.value}}) : RateTable();
        EXPECT_DOUBLE_EQ(Rate::getSellRate(3, table), c.expected) << (c.value ? c.value : "(absent)");
    }
    // Stock type 2 reads the USD entries and type 1 is Hong Kong, as in the position table above.
    EXPECT_DOUBLE_EQ(Rate::getBuyRate(2, kRates), 7.80);
    EXPECT_DOUBLE_EQ(Rate::getSellRate(2, kRates), 7.78);
    EXPECT_DOUBLE_EQ(Rate::getBuyRate(1, kRates), 1);
}

// Unlike the buy and sell rates, this lookup gets no table and reads the installed universe. The
// three arguments select the entry, here RATE_CNH_HKD_STOCK_SELL.
TEST(Rate, OptionRateReadsTheUniverseAtEachCall)
{
    auto universe = std::make_shared<StockUniverse>();
    universe->rateMaps = rates({{"RATE_CNH_HKD_STOCK_SELL", "1.09"}});
    StockUniverse::install(universe);
    EXPECT_DOUBLE_EQ(Rate::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1.09);
    // A reload of the rates at a new start is seen by the next call.
    auto reloaded = std::make_shared<StockUniverse>();
    // A second universe object is installed instead of changing the first, so a lookup that held
    // on to the old table would still answer 1.09.
    reloaded->rateMaps = rates({{"RATE_CNH_HKD_STOCK_SELL", "1.11"}});
    StockUniverse::install(reloaded);
    EXPECT_DOUBLE_EQ(Rate::getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1.11);
    // The pair is not in the installed table, so the fallback of 1 applies here too.
    EXPECT_DOUBLE_EQ(Rate::getOptionRate(QStringLiteral("USD"), QStringLiteral("HKD"), QStringLiteral("SELL")), 1);
    // The installed universe is shared by the whole program, so it is removed for the tests that
    // follow.
    StockUniverse::install(nullptr);
}

TEST(PositionBook, FirstPositionOfACodeWinsAndUnpricedOnesKeepTheReply)
{
    // The price of 0 means there is no quote yet. 123 and 456 are figures that no calculation on
    // this position would give, so finding them later proves the reply was kept.
    StockPositionInfo unpriced = position("00005", 1, 1, 60, 400, 0, 24000);
    unpriced.holdYk = 123;
    unpriced.totalValue = 456;
    PositionBook book;
    book.load({position("600000_XSHG", 1, 3, 10, 1000, 11, 10000), position("600000_XSHG", 2, 3, 99, 1, 99, 99),
               unpriced},
              kRates);
    // Three positions go in and two remain, because the second 600000_XSHG is dropped. The
    // openType below tells which of the two was kept.
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.positions()[0].openType, 1);
    // Loading already prices a position that has a current price: 11 × 1000 × 1.08 − 10,000 =
    // 1,880.
    EXPECT_DOUBLE_EQ(book.positions()[0].hkdYk, 1880);
    const StockPositionInfo* kept = book.find(QStringLiteral("00005"));
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(kept->holdYk, 123);
    EXPECT_DOUBLE_EQ(kept->totalValue, 456);
    // The HKD value was not in the reply and stays 0 until a price arrives.
    EXPECT_DOUBLE_EQ(kept->hkdValue, 0);
    // The first quote prices it.
    EXPECT_TRUE(book.applyQuote(QStringLiteral("00005"), 61, kRates));
    // (61 − 60) × 400 = 400 replaces the 123 of the reply. The position is looked up again, so
    // nothing depends on the earlier pointer surviving the quote.
    EXPECT_DOUBLE_EQ(book.find(QStringLiteral("00005"))->holdYk, 400);
}

// A quote counts as a move only if it differs from the current price once both are rounded to
// three decimals. What is then stored is the rounded price, not the raw quote.
TEST(PositionBook, APriceMoveBelowTheThirdDecimalChangesNothing)
{
    PositionBook book;
    book.load({position("000002_XSHE", 1, 3, 9, 1000, 10.0001, 9000)}, kRates);
    // This has to be a copy. A reference would follow the book, and the comparison at the end
    // would set a value against itself.
    const StockPositionInfo before = book.positions().front();

    // The steps run in order on one book, so each starts from the price the previous one left. The
    // last step stays still only because the one before it moved the price to 10.001, to which
    // 10.0014 also rounds.
    struct Step {
        const char* code;
        double last;
        bool moves;
        double priceAfter;
    };
    const Step steps[] = {
        {"000002_XSHE", 10.0004, false, 10.0001},  // both round to 10.000
        {"600000_XSHG", 12.5, false, 10.0001},     // another stock
        {"000002_XSHE", std::numeric_limits<double>::quiet_NaN(), false, 10.0001},
        // A last price of 0 (before the first trade, or a message without the field) or below.
        {"000002_XSHE", 0, false, 10.0001},
        {"000002_XSHE", -10.0006, false, 10.0001},
        {"000002_XSHE", 0.0004, false, 10.0001},  // 0.000 at three decimals
        {"000002_XSHE", 10.0006, true, 10.001},
        {"000002_XSHE", 10.0014, false, 10.001},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(book.applyQuote(QString::fromLatin1(s.code), s.last, kRates), s.moves) << s.code << " " << s.last;
        EXPECT_DOUBLE_EQ(book.positions().front().currentPrice, s.priceAfter) << s.last;
    }
    const StockPositionInfo& after = book.positions().front();
    EXPECT_NE(after.hkdValue, before.hkdValue);
    // Values follow the rounded price: 10.001 × 1000 is 10,001, where the raw quote would give
    // 10,000.6.
    EXPECT_DOUBLE_EQ(after.totalValue, 10.001 * 1000);
    EXPECT_DOUBLE_EQ(after.hkdValue, 10.001 * 1000 * 1.08);
}

// The quote path and the money helper must agree on every price tried here, or a position could
// show a price that differs from the same number formatted elsewhere.
TEST(PositionPnl, QuotePricesRoundAsTheMoneyHelperDoes)
{
    // Exact halves in decimal that binary doubles hold just above or below, and random prices.
    std::vector<double> prices{1.0005, 2.6745, 10.0005, 0.0015, 1234.5675, -3.0005, 99999.9995, 10.0004, 10.0006, 0};
    // The fixed seed gives the same prices in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> price(0, 5000);
    for (int i = 0; i < 20000; ++i)
        prices.push_back(price(random));
    // Rounding to three decimals and adding 0.0005 puts each price on a decimal tie, where two
    // ways of rounding are most likely to part.
    for (int i = 0; i < 2000; ++i)
        prices.push_back(std::round(price(random) * 1000) / 1000 + 0.0005);
    // NaN equals no number, so no quote can be taken for the price already held, and each usable
    // one has to come back as moved.
    StockPositionInfo unpriced = position("00001", 1, 1, 50, 100, std::numeric_limits<double>::quiet_NaN(), 0);
    for (double p : prices) {
        const std::optional<double> moved = PositionPnl::movedPrice(unpriced, QStringLiteral("00001"), p);
        // The sign is tested after rounding: −3.0005 and 0 give no price, and so would 0.0004,
        // which rounds to 0.000.
        if (AppTool::doubleToDouble(p, 3) <= 0) {
            // No price to stand for the position: nothing moves.
            ASSERT_FALSE(moved.has_value()) << p;
            continue;
        }
        ASSERT_TRUE(moved.has_value()) << p;
        // Compared exactly, without the tolerance of EXPECT_DOUBLE_EQ. ASSERT ends the test at the
        // first difference instead of repeating it for some 22,000 prices.
        ASSERT_EQ(*moved, AppTool::doubleToDouble(p, 3)) << std::setprecision(17) << p;
    }
}

// A short position's margin is that of its size: the demo user's short of 40 at 869.91 (rate
// 7.8125, margin 50 %) ties up 135,923.44 like a long of 40 does, and the figures that rest on
// the margin (available principal, risk rate) follow.
TEST(PositionPnl, AShortTiesUpTheMarginOfItsSize)
{
    // Buying and selling rates are equal here, so the long and the short differ in sign alone.
    const RateTable usd = rates({{"RATE_USD_HKD_STOCK_SELL", "7.8125"}, {"RATE_USD_HKD_STOCK_BUY", "7.8125"}});
    struct Case {
        const char* what;
        qint64 openType;
        qint64 holdCount;
        double hkdTotalValue;
        double hkdValue;
        double hkdYk;
    };
    // 869.91 × 40 × 7.8125 = 271,846.875, and less the cost of 265,000 that leaves 6,846.875. For
    // the short both terms are negative, so the same price rise becomes a loss of that size.
    const Case cases[] = {
        {"long, as the server sends it", 1, 40, 265000, 271846.875, 6846.875},
        {"short, quantity and cost negative as the server sends them", 2, -40, -265000, -271846.875, -6846.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockPositionInfo p = position("JOH1", c.openType, 2, 848, c.holdCount, 869.91, c.hkdTotalValue);
        p.marginRate = 0.5;
        PositionBook book;
        book.load({p}, usd);
        ASSERT_EQ(book.size(), 1);
        EXPECT_DOUBLE_EQ(book.positions()[0].hkdValue, c.hkdValue);
        EXPECT_DOUBLE_EQ(book.positions()[0].hkdYk, c.hkdYk);
        // Half of 271,846.875 is 135,923.4375 for both rows. Adding the signed value instead would
        // make the short release margin.
        EXPECT_NEAR(book.sums().wcCash, 135923.44, 0.005);
        EXPECT_EQ(book.sums().wcCash, PositionPnl::totalWcCash(book.positions()));

        UnitAssetInfo a;
        a.realcash = 1000000;
        a.frozencash = 2000;
        // This amount is added to the margin of the positions: 135,923.44 + 5,000 = 140,923.44.
        a.wtbzj = 5000;
        PositionPnl::applyTotals(a, book.positions());
        // The profit enters with its sign, so the long ends at 1,004,846.875 and the short at
        // 991,153.125. The margin is the same for both, which gives the short the higher risk
        // rate.
        const double current = 1000000 + c.hkdYk - 2000;
        EXPECT_DOUBLE_EQ(a.currentCash, current);
        EXPECT_NEAR(a.wccash, 140923.44, 0.005);
        EXPECT_NEAR(a.fycash, current - 140923.44, 0.005);
        EXPECT_DOUBLE_EQ(a.riskRate, a.wccash / current);
    }
}

// Three positions of the HKD account: a Hong Kong long (main board), a mainland long on a growth
// board (stockType 5) and a United States short on the other growth board (stockType 4).
TEST(PositionPnl, HkdTotalsOverThePositions)
{
    // Worth 320 × 1000 = 320,000 at rate 1, a profit of 20,000. Its margin is 30 %, the others use
    // 50 %.
    StockPositionInfo hk = position("00700", 1, 1, 300, 1000, 320, 300000);
    hk.stockType = 1;
    hk.marginRate = 0.3;
    StockPositionInfo cn = position("300750_XSHE", 1, 3, 200, 100, 210, 21600);
    cn.stockType = 5;
    cn.marginRate = 0.5;
    // The server sends a short's quantity and cost negative.
    StockPositionInfo us = position("AAPL", 2, 2, 150, -10, 140, -11700);
    us.stockType = 4;
    us.marginRate = 0.5;
    PositionBook book;
    book.load({hk, cn, us}, kRates);

    UnitAssetInfo a;
    a.currency = QStringLiteral("HKD");
    a.realcash = 500000;
    a.frozencash = 2000;
    a.wtbzj = 5000;
    a.lastdaycash = 480000;
    a.todayDeposit = 10000;
    a.todayWithdrawal = 3000;
    a.lastdayFrozenCash = 1000;
    a.transfercash = 500;
    a.netIncome = 400000;
    a.totalTransfercash = 700;
    PositionPnl::applyTotals(a, book.positions());

    // The short is valued at the buy rate of 7.80: 140 × −10 × 7.80 = −10,920. Its profit is
    // −10,920 + 11,700 = 780, positive because the price fell from 150 to 140.
    const double hkValue = 320000, cnValue = 210 * 100 * 1.08, usValue = 140 * -10 * 7.80;
    const double hkYk = 320000 - 300000.0, cnYk = 210 * 1.08 * 100 - 21600, usYk = 140 * 7.80 * -10 + 11700;
    EXPECT_DOUBLE_EQ(a.holdyk, hkYk + cnYk + usYk);
    // Signed values are added, so the short lowers the total: 320,000 + 22,680 − 10,920 = 331,760.
    EXPECT_DOUBLE_EQ(a.totalValue, hkValue + cnValue + usValue);
    // Only the two growth-board positions count here: 22,680 − 10,920 = 11,760.
    EXPECT_DOUBLE_EQ(a.totalValuecy, cnValue + usValue);
    // usValue is negative, so subtracting its half adds 5,460 of margin. The sum is 96,000 +
    // 11,340 + 5,460 + 5,000 = 117,800.
    EXPECT_DOUBLE_EQ(a.wccash, hkValue * 0.3 + cnValue * 0.5 - usValue * 0.5 + 5000);
    EXPECT_DOUBLE_EQ(a.currentCash, 500000 + a.holdyk - 2000);
    EXPECT_DOUBLE_EQ(a.fycash, a.currentCash - a.wccash);
    EXPECT_DOUBLE_EQ(a.riskRate, a.wccash / a.currentCash);
    // The frozen 2,000 already taken off currentCash is added back, and yesterday's frozen 1,000
    // is taken off in its place. Deposits and withdrawals are neutralised, so moving money in or
    // out is no profit. The result is 33,360.
    EXPECT_DOUBLE_EQ(a.todayyk, a.currentCash - 480000 - 10000 + 3000 + 2000 - 1000 - 500);
    EXPECT_DOUBLE_EQ(a.totalyk, a.currentCash - 400000 + 2000 - 700);

    // The book's own running rows add to the very same doubles, also after a quote.
    const auto sameSums = [&] {
        // The comparison is exact on purpose. Floating-point addition depends on order, so the
        // book has to add its rows in the order of the list, and a running total adjusted by
        // differences could drift from it.
        const PositionPnl::Sums fromBook = book.sums();
        const PositionPnl::Sums fromList = PositionPnl::sums(book.positions());
        EXPECT_EQ(fromBook.stockYk, fromList.stockYk);
        EXPECT_EQ(fromBook.marketValue, fromList.marketValue);
        EXPECT_EQ(fromBook.boardValue, fromList.boardValue);
        EXPECT_EQ(fromBook.wcCash, fromList.wcCash);
    };
    sameSums();
    // 213.337 differs from 210 at three decimals, so the quote must move the price; otherwise the
    // second comparison would only repeat the first.
    ASSERT_TRUE(book.applyQuote(QStringLiteral("300750_XSHE"), 213.337, kRates));
    sameSums();

    // A main-board stock counts in totalValue only.
    double boards = -1;
    // boards starts at −1, so the 0 expected below must have been written by the call.
    EXPECT_DOUBLE_EQ(PositionPnl::totalMarketValue({book.positions()[0]}, &boards), hkValue);
    EXPECT_DOUBLE_EQ(boards, 0);
}

TEST(PositionPnl, ValuesWithoutAFiniteValueShowDashes)
{
    // No cash at all: the risk ratio is 0/0 or x/0.
    UnitAssetInfo empty;
    // Cash and margin are both 0, so the ratio is 0/0, which is NaN in floating point and raises
    // no error.
    PositionPnl::applyTotals(empty, QList<StockPositionInfo>());
    EXPECT_TRUE(std::isnan(empty.riskRate));
    UnitAssetInfo owing;
    // The margin is now 100 over a current cash of 0, which gives infinity.
    owing.wtbzj = 100;
    PositionPnl::applyTotals(owing, QList<StockPositionInfo>());
    EXPECT_TRUE(std::isinf(owing.riskRate));
    // A position bought at 0 (a bonus share) has an infinite ratio.
    StockPositionInfo gift = position("00001", 1, 1, 0, 100, 50, 0);
    // The cost is 0, so the profit of 5,000 is divided by zero.
    PositionPnl::applyPrice(gift, 50, kRates);
    EXPECT_TRUE(std::isinf(gift.ykRatio));

    const double inf = std::numeric_limits<double>::infinity();
    // One rule covers NaN and both infinities: dashes, without a percent sign. Finite values get
    // two decimals and thousands separators; percentText appends the sign and does not multiply by
    // 100.
    struct Case {
        double value;
        const char* percent;
        const char* amount;
    };
    const Case cases[] = {
        {empty.riskRate, "--", "--"}, {owing.riskRate, "--", "--"}, {gift.ykRatio, "--", "--"},
        {-inf, "--", "--"},           {12.345, "12.35%", "12.35"},  {-1234.5, "-1,234.50%", "-1,234.50"},
        {0, "0.00%", "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PositionPnl::percentText(c.value), QString::fromLatin1(c.percent)) << c.value;
        EXPECT_EQ(PositionPnl::amountText(c.value), QString::fromLatin1(c.amount)) << c.value;
    }
}

TEST(FrameCoalescer, ABurstCostsOneRun)
{
    int recomputes = 0;
    FrameCoalescer coalescer([&] { ++recomputes; });
    // The loop never returns to the event loop, so all 5,000 requests fall into the same wait.
    for (int i = 0; i < 5000; ++i)
        coalescer.request();
    // A request only schedules the run. If it called the function directly, the count would
    // already be above 0 here.
    EXPECT_EQ(recomputes, 0);
    ASSERT_TRUE(waitUntil([&] { return recomputes == 1; }));
    // Nothing else was pending.
    waitUntil([] { return false; }, 3 * FrameCoalescer::kFrameMs);
    // The condition above never holds, so that call simply lets three frames pass, enough for a
    // surplus run to show up.
    EXPECT_EQ(recomputes, 1);
    EXPECT_EQ(coalescer.runs(), 1);
}

TEST(FrameCoalescer, ASteadyStreamRunsAtMostOncePerFrame)
{
    int recomputes = 0;
    FrameCoalescer coalescer([&] { ++recomputes; });
    QElapsedTimer clock;
    clock.start();
    // A quote every millisecond for a little over ten frames.
    while (clock.elapsed() < 10 * FrameCoalescer::kFrameMs + 5) {
        coalescer.request();
        // The short wait lets events be handled between requests. Without it the coalescer would
        // have no chance to run while the stream lasts.
        waitUntil([] { return false; }, 1);
    }
    // Measured after the loop, so time lost on a slow machine raises the bound as well. The extra
    // 1 allows for a run in the frame that has begun but not ended.
    const qint64 frames = clock.elapsed() / FrameCoalescer::kFrameMs;
    // Only one run is demanded, since a busy machine may skip frames.
    EXPECT_GE(recomputes, 1);
    EXPECT_LE(recomputes, frames + 1);
}

// Follows one coalescer through three situations: a flush with nothing pending, a flush of a
// pending request and a cancelled request.
TEST(FrameCoalescer, FlushRunsAPendingStepAndCancelDropsIt)
{
    int recomputes = 0;
    FrameCoalescer coalescer([&] { ++recomputes; });
    coalescer.flush();
    EXPECT_EQ(recomputes, 0);
    coalescer.request();
    coalescer.flush();
    // No waiting before this check: flush() runs the step before it returns.
    EXPECT_EQ(recomputes, 1);
    EXPECT_FALSE(coalescer.isPending());
    coalescer.request();
    coalescer.cancel();
    // Three frames would reveal a timer left behind by the flush or by the cancelled request; the
    // count has to stay at 1.
    waitUntil([] { return false; }, 3 * FrameCoalescer::kFrameMs);
    EXPECT_EQ(recomputes, 1);
}

}  // namespace position_pnl_test
}  // namespace
