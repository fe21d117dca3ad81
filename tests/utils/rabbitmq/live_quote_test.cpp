// The devserver's live quotes against its own snapshots: every quote's day range holds its last
// price, each quote is full (the day's figures the snapshot carries ride along), a snapshot taken
// after the quotes agrees with them, and the stock page's merge of the quotes keeps the quote
// panel's figures.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonObject>

#include "common/quote_fields.h"
#include "common/quote_panel_format.h"
#include "hq_msg.pb.h"
#include "live_prices.h"
#include "seed_quotes.h"
#include "services/bean/stock_info.h"

namespace {
namespace live_quote_test {

QString panelText(const StockInfo& stock, const char* title)
{
    for (const auto& fields : {QuotePanelFormat::leftFields(&stock, 2), QuotePanelFormat::rightFields(&stock, 2)})
        for (const QuotePanelFormat::Field& f : fields)
            if (f.title == QString::fromUtf8(title))
                return f.value.text;
    ADD_FAILURE() << "no field " << title;
    return {};
}

TEST(LiveQuotes, HoldTheirLastPriceInTheDayAndAgreeWithTheSnapshots)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(1500);
    // One stock of each market and an index.
    QList<QJsonObject> picked;
    for (const int type : {1, 2, 3}) {
        for (const QJsonObject& s : universe.stocks) {
            if (s.value(QStringLiteral("type")).toInt() == type) {
                picked.append(s);
                break;
            }
        }
    }
    picked.append(universe.indexes.value(0));
    ASSERT_EQ(picked.size(), 4);

    LivePrices prices(universe, 11);
    for (const QJsonObject& stock : picked) {
        const QString code = stock.value(QStringLiteral("innerCode")).toString();
        SCOPED_TRACE(code.toStdString());
        const QJsonObject before = SeedQuotes::tick(prices.priced(stock), QDateTime::currentDateTime());
        StockInfo shown;
        shown.innerCode = code;
        HqMsg::YsHqInfo q;
        double high = 0;
        for (int i = 0; i < 300; ++i) {
            q = prices.nextQuote(code);
            ASSERT_LE(q.qlowprice(), q.qlastprice()) << i;
            ASSERT_GE(q.qhighprice(), q.qlastprice()) << i;
            ASSERT_GE(q.qhighprice(), high) << i;
            high = q.qhighprice();
            // The figures of the day come with every quote, as the snapshot gave them.
            ASSERT_EQ(q.qvolratio(), before.value(QStringLiteral("QVolRatio")).toDouble()) << i;
            ASSERT_EQ(double(q.qcirculationamount()), before.value(QStringLiteral("QCirculationAmount")).toDouble()) << i;
            ASSERT_GT(q.qturnoverratio(), 0) << i;
            QuoteFields::fromLiveWithPanel(shown, q);
        }
        // The walk went on from the snapshot's day: its range holds the snapshot's, its volume grew.
        EXPECT_GE(q.qhighprice(), before.value(QStringLiteral("QHighPrice")).toDouble());
        EXPECT_LE(q.qlowprice(), before.value(QStringLiteral("QLowPrice")).toDouble());
        EXPECT_EQ(q.qopeningprice(), before.value(QStringLiteral("QOpeningPrice")).toDouble());
        EXPECT_GT(double(q.qtotalqty()), before.value(QStringLiteral("QTotalQty")).toDouble());

        // A snapshot now shows the day of the quotes.
        const QJsonObject after = SeedQuotes::tick(prices.priced(stock), QDateTime::currentDateTime());
        EXPECT_EQ(after.value(QStringLiteral("QLastPrice")).toDouble(), q.qlastprice());
        EXPECT_EQ(after.value(QStringLiteral("QHighPrice")).toDouble(), q.qhighprice());
        EXPECT_EQ(after.value(QStringLiteral("QLowPrice")).toDouble(), q.qlowprice());
        EXPECT_EQ(after.value(QStringLiteral("QOpeningPrice")).toDouble(), q.qopeningprice());
        EXPECT_EQ(after.value(QStringLiteral("QTotalQty")).toDouble(), double(q.qtotalqty()));

        // What the quote panel of the stock page shows after the quotes.
        EXPECT_EQ(panelText(shown, "量比"), QString::number(before.value(QStringLiteral("QVolRatio")).toDouble(), 'f', 2));
        EXPECT_NE(panelText(shown, "流通股"), QStringLiteral("0"));
        EXPECT_NE(panelText(shown, "流通股"), QStringLiteral("--"));
        EXPECT_GE(shown.quote().highPrice, shown.lastPrice);
        EXPECT_LE(shown.quote().lowPrice, shown.lastPrice);
    }
}

TEST(LiveQuotes, APriceSetByATestStartsTheDayThere)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(1500);
    const QJsonObject stock = universe.stocks.value(0);
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    LivePrices prices(universe, 3);
    EXPECT_FALSE(prices.setPrice(QStringLiteral("999999_XNONE"), 10.0));
    ASSERT_TRUE(prices.setPrice(code, 25.0));
    EXPECT_EQ(prices.lastPrice(code), 25.0);
    const SeedQuotes::BestPrices best = SeedQuotes::bestPrices(prices.priced(stock));
    EXPECT_LE(best.bid, 25.0);
    EXPECT_GT(best.ask, 25.0);
    const QJsonObject snapshot = SeedQuotes::tick(prices.priced(stock), QDateTime::currentDateTime());
    EXPECT_EQ(snapshot.value(QStringLiteral("QHighPrice")).toDouble(), 25.0);
    EXPECT_EQ(snapshot.value(QStringLiteral("QLowPrice")).toDouble(), 25.0);
    EXPECT_EQ(snapshot.value(QStringLiteral("QPreClosingPrice")).toDouble(), 25.0);
    EXPECT_EQ(snapshot.value(QStringLiteral("QChangeValue")).toDouble(), 0.0);
}

}  // namespace live_quote_test
}  // namespace
