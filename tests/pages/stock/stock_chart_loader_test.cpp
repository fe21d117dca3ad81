// The chart loader's snapshot against the devserver: the screen chooses how an empty side of the
// book is stored, and only the shown stock's row is taken.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "common/base_logic.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/stock_chart_loader.h"
#include "kline_chart/stock_chart_state.h"
#include "services/bean/stock_info.h"
#include "support/test_support.h"

namespace {
namespace stock_chart_loader_test {

using StockChartLoaderTest = DevServerTest;

// Both cases get the same reply from one route and build their own loader and stock, so the
// results can differ only through setKeepEmptyBook. The bid side has to come out the same in both.
TEST_F(StockChartLoaderTest, AnEmptyBookSideIsKeptOrStoredAsOneLevelAtZero)
{
    // The shown stock's row lacks its ask side; another stock's row comes first.
    server->addQuoteRoute(QStringLiteral("HqQueryApi/GetTick"), [](const HttpRequest&) {
        // Its price differs from the shown stock's, so a loader that took the first row would fail
        // the 380.2 check below.
        const QJsonObject other{{"ContractNo1", "00005_XHKG"}, {"QLastPrice", 61.5}};
        // The ask keys are present with empty arrays, not absent; the two bid levels are the
        // control.
        const QJsonObject shown{{"ContractNo1", "00700_XHKG"}, {"QLastPrice", 380.2},
                                {"QBidPrice", QJsonArray{380.0, 379.8}}, {"QBidQty", QJsonArray{1200, 800}},
                                {"QAskPrice", QJsonArray{}}, {"QAskQty", QJsonArray{}},
                                {"QMoneyType", "HKD"}};
        return DevServer::json({{"code", 0}, {"msg", "success"}, {"count", 2}, {"data", QJsonArray{other, shown}}});
    });
    struct Case {
        bool keepEmptyBook;
        QList<double> askPrices;
        QList<double> askQtys;
    };
    // {} expects no level at all, while {0} expects a list holding a single zero.
    const Case cases[] = {
        {true, {}, {}},    // the stock page
        {false, {0}, {0}}  // the trade screen
    };
    for (const Case& c : cases) {
        BaseLogic owner;
        StockChartState state;
        StockChartFeed feed;
        StockInfo stock;
        stock.id = 7;
        stock.type = 1;
        stock.innerCode = QStringLiteral("00700_XHKG");
        // The getter hands out the local stock, so the checks below read the very object the
        // loader fills. Everything the loader refers to is declared before it and so outlives it.
        StockChartLoader loader(owner, state, feed, [&] { return &stock; }, QStringLiteral("test"),
                                {QStringLiteral("quote"), QStringLiteral("chart")});
        loader.setKeepEmptyBook(c.keepEmptyBook);
        QStringList parts;
        // Connected before the request, so that no change signal can be missed.
        QObject::connect(&owner, &BaseLogic::changed, &owner, [&](const QString& part) { parts.append(part); });
        loader.getStockTick(stock.innerCode);
        // "quote" is the first part name given to the loader above. A timeout ends the whole test,
        // since the checks after it would read an unfilled stock.
        ASSERT_TRUE(waitUntil([&] { return parts.contains(QStringLiteral("quote")); })) << c.keepEmptyBook;
        EXPECT_DOUBLE_EQ(stock.lastPrice, 380.2);
        EXPECT_EQ(stock.quote().bidPrices, (QList<double>{380.0, 379.8})) << c.keepEmptyBook;
        EXPECT_EQ(stock.quote().bidQtys, (QList<double>{1200, 800})) << c.keepEmptyBook;
        EXPECT_EQ(stock.quote().askPrices, c.askPrices) << c.keepEmptyBook;
        EXPECT_EQ(stock.quote().askQtys, c.askQtys) << c.keepEmptyBook;
        EXPECT_EQ(stock.quote().moneyType, QStringLiteral("HKD"));
    }
}

}  // namespace stock_chart_loader_test
}  // namespace
