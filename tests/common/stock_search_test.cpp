// The suggestions of the stock search box over a small universe: order, duplicates, case and
// what is never suggested.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/stock_search.h"
#include "common/stock_universe.h"
#include "utils/translation/translator.h"

namespace {
namespace stock_search_test {

StockRef stock(const char* code, const char* name, const char* key, std::optional<int> category = 1)
{
    auto s = std::make_shared<StockInfo>();
    s->code = QString::fromUtf8(code);
    s->innerCode = s->code + QStringLiteral("_X");
    s->name = QString::fromUtf8(name);
    if (key)
        s->searchKey = QString::fromUtf8(key);
    s->category = category;
    return s;
}

StockMap universe()
{
    StockMap map;
    for (const StockRef& s : {stock("00700", "腾讯控股", "txkgtengxunkonggu"),
                              stock("600036", "招商银行", "zsyhzhaoshangyinhang"),
                              stock("AAPL", "Apple Inc", "Apple Inc"),
                              stock("601988", "中国银行", "zgyhzhongguoyinhang"),
                              stock("ZSYH", "Zsyh Holdings", "Zsyh Holdings"),
                              stock("BABA", "阿里巴巴", "albbalibaba"),
                              stock("000001", "上证指数", "szzsshangzhengzhishu", 2),
                              stock("BK0700", "银行板块", "yhbkyinhangbankuai", 3),
                              stock("01988", "民生", "msminsheng", std::nullopt)})
        map.insertIfAbsent(s->innerCode, s);
    return map;
}

QStringList codes(const QList<StockRef>& found)
{
    QStringList out;
    for (const StockRef& s : found)
        out << s->code;
    return out;
}

}  // namespace stock_search_test
}  // namespace

TEST(StockSearch, FollowsCodeThenNameThenPinyinKeyAndKeepsDuplicates)
{
    const StockMap map = stock_search_test::universe();
    struct Case {
        const char* query;
        QStringList expected;
    };
    const Case cases[] = {
        {"", {}},
        // A full code lists its stock once.
        {"00700", {"00700"}},
        // In the universe's order; the index "000001" and the plate "BK0700" never match.
        {"00", {"00700", "600036"}},
        // Found in the code and in the pinyin key: listed twice.
        {"baba", {"BABA", "BABA"}},
        {"BABA", {"BABA", "BABA"}},
        // Capitals are lowered: names match in any case, a key stored with capitals does not.
        {"APPLE", {"AAPL"}},
        // Code, then name, then another stock's key.
        {"ZSYH", {"ZSYH", "ZSYH", "600036"}},
        {"银行", {"600036", "601988"}},
        {"yinhang", {"600036", "601988"}},
        {"TX", {"00700"}},
        // An index's code, name and key never match; nor a record without a category.
        {"000001", {}},
        {"上证", {}},
        {"szzs", {}},
        {"minsheng", {}},
        {"no such thing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stock_search_test::codes(searchStocks(QString::fromUtf8(c.query), map)), c.expected) << c.query;
}

TEST(StockSearch, MakesAMissingPinyinKeyFromTheNameOnceAndOnlyForTradableStocks)
{
    StockMap map;
    const StockRef held = stock_search_test::stock("00005", "汇丰控股", nullptr);
    const StockRef unnamed = stock_search_test::stock("00006", "", nullptr);
    const StockRef index = stock_search_test::stock("HSI", "恒生指数", nullptr, 2);
    for (const StockRef& s : {held, unnamed, index})
        map.insertIfAbsent(s->innerCode, s);
    // Loaded records carry no key until a search reaches them.
    EXPECT_TRUE(held->searchKey.isNull());
    EXPECT_EQ(stock_search_test::codes(searchStocks(QStringLiteral("hfkg"), map)), QStringList{"00005"});
    EXPECT_EQ(held->searchKey, QStringLiteral("hfkghuifengkonggu"));
    // An empty name keeps an empty key, made once; an index is never spelled.
    EXPECT_FALSE(unnamed->searchKey.isNull());
    EXPECT_TRUE(unnamed->searchKey.isEmpty());
    EXPECT_TRUE(index->searchKey.isNull());
    // A key once made is the one compared: it is not spelled again from a changed name.
    held->name = QStringLiteral("渣打");
    EXPECT_EQ(stock_search_test::codes(searchStocks(QStringLiteral("huifeng"), map)), QStringList{"00005"});
}

TEST(StockSearch, SearchesTheUniverseOfTheProcessAndNamesAnEmptyResult)
{
    auto maps = std::make_shared<StockUniverse>();
    maps->stockListMaps = stock_search_test::universe();
    StockUniverse::install(maps);
    EXPECT_EQ(stock_search_test::codes(searchStocks(QStringLiteral("yinhang"))), (QStringList{"600036", "601988"}));
    StockUniverse::install(nullptr);
    EXPECT_TRUE(searchStocks(QStringLiteral("yinhang")).isEmpty());

    Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
    EXPECT_EQ(searchStocksEmptyText(), QStringLiteral("Sorry, no results were found"));
    Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    EXPECT_EQ(searchStocksEmptyText(), QStringLiteral("抱歉，未能找到相关结果"));
}
