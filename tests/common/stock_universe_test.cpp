// The stock universe of the process: the first-wins maps and the one accessor every reader uses.
#include <gtest/gtest.h>

#include "common/controller_registry.h"
#include "common/get_fixed.h"
#include "common/stock_search.h"
#include "common/stock_universe.h"

namespace {
namespace stock_universe_test {

StockInfo stock(const char* innerCode, int type, const char* market, int state = 1, const char* name = "银行")
{
    StockInfo s;
    s.innerCode = QString::fromLatin1(innerCode);
    s.name = QString::fromUtf8(name);
    s.type = type;
    s.marketNo = QString::fromLatin1(market);
    s.state = state;
    return s;
}

}  // namespace stock_universe_test
}  // namespace

TEST(StockUniverse, MapsFollowTheFirstEntryWinsAndStateRules)
{
    StockIndexInfo group;
    group.stockList = {stock_universe_test::stock("600000_XSHG", 3, "101"), stock_universe_test::stock("600000_XSHG", 1, "103", 1, "别名"),
                       stock_universe_test::stock("00700", 1, "103"), stock_universe_test::stock("DEAD", 3, "102", 0), stock_universe_test::stock("AAA_1", 2, "105"),
                       stock_universe_test::stock("000300_XSHG", 3, "101")};
    group.stockIndexList = {stock_universe_test::stock("000300_XSHG", 3, "101", 0), stock_universe_test::stock("000001_XSHG", 3, "101", 0)};
    group.hotPlateList = {stock_universe_test::stock("BK001", 3, "101", 0)};
    RespStockIndex universe;
    universe.data = {group};

    StockUniverse maps;
    maps.addStocks(std::move(universe));
    EXPECT_EQ(maps.stockListMaps.keys(),
              (QList<QString>{"600000_XSHG", "00700", "AAA_1", "000300_XSHG", "000001_XSHG", "BK001"}));
    // The first of two records under one code stays everywhere.
    EXPECT_EQ(maps.stockListMaps.value("600000_XSHG")->type, 3);
    EXPECT_FALSE(maps.hkStockListMaps.contains("600000_XSHG"));
    // A Hong Kong stock of market "103" is in the universe and the Hong Kong map only.
    EXPECT_TRUE(maps.hkStockListMaps.contains("00700"));
    for (const StockMap* map : {&maps.hsStockListMaps, &maps.hStockListMaps, &maps.sStockListMaps,
                                &maps.usStockListMaps, &maps.mStockListMaps, &maps.nyStockListMaps,
                                &maps.naStockListMaps})
        EXPECT_FALSE(map->contains("00700"));
    EXPECT_FALSE(maps.stockListMaps.contains("DEAD"));
    EXPECT_TRUE(maps.nyStockListMaps.contains("AAA_1"));
    EXPECT_TRUE(maps.usStockListMaps.contains("AAA_1"));
    // An index with a stock's code stays out of the universe map but enters the index map.
    EXPECT_EQ(maps.stockListMaps.value("000300_XSHG")->category, 1);
    EXPECT_EQ(maps.stockIndexListMaps.value("000300_XSHG")->category, 2);
    EXPECT_EQ(maps.hotPlateListMaps.value("BK001")->category, 3);
    // One object shared by every map it enters.
    EXPECT_EQ(maps.stockListMaps.value("00700").get(), maps.hkStockListMaps.value("00700").get());
    // The pinyin key waits for the first search.
    EXPECT_TRUE(maps.stockListMaps.value("00700")->searchKey.isNull());
    EXPECT_EQ(searchKeyOf(*maps.stockListMaps.value("00700")), QStringLiteral("yhyinhang"));

    // A second delivery (a cached copy, then the server's) adds only codes not yet stored.
    StockIndexInfo later;
    later.stockList = {stock_universe_test::stock("600000_XSHG", 1, "103"), stock_universe_test::stock("00005", 1, "103")};
    maps.addStocks(RespStockIndex{QString(), QStringLiteral("0"), {later}});
    EXPECT_EQ(maps.stockListMaps.value("600000_XSHG")->type, 3);
    EXPECT_EQ(maps.stockListMaps.keys().last(), QStringLiteral("00005"));

    RespRate rates;
    rates.data = {RateInfo{QStringLiteral("RATE_USD_HKD_STOCK_SELL"), QStringLiteral("7.8")},
                  RateInfo{QStringLiteral("RATE_USD_HKD_STOCK_SELL"), QStringLiteral("9.9")}};
    maps.addRates(rates);
    EXPECT_EQ(maps.rateMaps.size(), 1);
    EXPECT_EQ(maps.rateMaps.value(QStringLiteral("RATE_USD_HKD_STOCK_SELL")).value, QStringLiteral("7.8"));
}

TEST(StockUniverse, ReadersFindTheInstalledUniverseWithoutAnyScreen)
{
    // No splash, no controller at all: the tools read the universe of the process.
    ControllerRegistry::instance().clear();
    auto universe = std::make_shared<StockUniverse>();
    StockInfo hk = stock_universe_test::stock("00001", 1, "103");
    StockInfo warrant = stock_universe_test::stock("12345", 1, "101");
    warrant.stockType = 6;
    StockIndexInfo group;
    group.stockList = {hk, warrant, stock_universe_test::stock("600000_XSHG", 3, "101")};
    universe->addStocks(RespStockIndex{QString(), QStringLiteral("0"), {group}});
    StockUniverse::install(universe);

    EXPECT_EQ(&StockUniverse::current(), universe.get());
    EXPECT_EQ(getFixed(QStringLiteral("00001")), 3);
    EXPECT_EQ(getFixed(QStringLiteral("12345")), 3);
    EXPECT_EQ(getFixed(QStringLiteral("600000_XSHG")), 2);
    EXPECT_EQ(getFixed(QStringLiteral("NOPE")), 2);

    // A new run starts empty.
    StockUniverse::install(nullptr);
    EXPECT_NE(&StockUniverse::current(), universe.get());
    EXPECT_TRUE(StockUniverse::current().stockListMaps.isEmpty());
    EXPECT_EQ(getFixed(QStringLiteral("00001")), 2);
}
