// The instrument record: its live-quote part is made on the first write only, travels with copies
// and moves as a value, and stays out of the cache text.
#include <utility>

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "services/bean/stock_info.h"
#include "utils/common/json_stream.h"

namespace {

// The values a record shows before any quote reached it.
void expectInitialQuote(const StockInfo& s)
{
    const StockInfo::Quote& q = s.quote();
    EXPECT_TRUE(q.quoteTime.isEmpty());
    for (double v : {q.openPrice, q.highPrice, q.lowPrice, q.totalQty, q.preClosePrice, q.limitUpPrice, q.limitDownPrice})
        EXPECT_EQ(v, 0);
    for (const QList<double>* book : {&q.bidPrices, &q.bidQtys, &q.askPrices, &q.askQtys})
        EXPECT_EQ(*book, QList<double>{0});
    for (const std::optional<double>* figure : {&q.lastQty, &q.averagePrice, &q.entrustRate, &q.turnoverRatio,
                                                &q.totalTurnover, &q.volRatio, &q.amplitude, &q.circulationAmount})
        EXPECT_FALSE(figure->has_value());
    EXPECT_FALSE(q.moneyType.has_value());
}

StockInfo quoted(double preClose)
{
    StockInfo s;
    s.innerCode = QStringLiteral("00700_XHKG");
    StockInfo::Quote& q = s.editQuote();
    q.preClosePrice = preClose;
    q.bidPrices = {380.0, 379.8};
    q.moneyType = QStringLiteral("HKD");
    return s;
}

}  // namespace

TEST(StockInfoQuote, AFreshRecordReadsTheInitialValuesWithoutMakingAPart)
{
    const StockInfo fresh;
    expectInitialQuote(fresh);
    EXPECT_FALSE(fresh.hasQuote());
    // Every record without a part reads the one shared set of initial values.
    const StockInfo other;
    EXPECT_EQ(&fresh.quote(), &other.quote());
}

TEST(StockInfoQuote, TheFirstEditMakesThePartAndLaterEditsKeepIt)
{
    StockInfo s;
    StockInfo::Quote& first = s.editQuote();
    ASSERT_TRUE(s.hasQuote());
    expectInitialQuote(s);
    first.lastQty = 200;
    first.askQtys = {700};
    EXPECT_EQ(&s.editQuote(), &first);
    EXPECT_EQ(&s.quote(), &first);
    EXPECT_EQ(s.quote().lastQty, 200.0);
    EXPECT_EQ(s.quote().askQtys, QList<double>{700});
    // Writing the part leaves the shared initial values alone.
    expectInitialQuote(StockInfo());
}

TEST(StockInfoQuote, CopiesAreDeepBothWays)
{
    const StockInfo original = quoted(381.6);

    StockInfo built(original);
    ASSERT_TRUE(built.hasQuote());
    EXPECT_NE(&built.quote(), &original.quote());
    built.editQuote().preClosePrice = 1;
    built.editQuote().bidPrices[0] = 1;
    built.editQuote().moneyType.reset();
    EXPECT_EQ(original.quote().preClosePrice, 381.6);
    EXPECT_EQ(original.quote().bidPrices, (QList<double>{380.0, 379.8}));
    EXPECT_EQ(original.quote().moneyType, QStringLiteral("HKD"));

    // Assigning over a record with its own part replaces that part's values.
    StockInfo assigned = quoted(5);
    assigned = original;
    EXPECT_EQ(assigned.quote().preClosePrice, 381.6);
    assigned.editQuote().preClosePrice = 2;
    EXPECT_EQ(original.quote().preClosePrice, 381.6);

    // A record without a part copies as one without, also over a record that had one.
    StockInfo plain;
    plain.innerCode = QStringLiteral("00005_XHKG");
    EXPECT_FALSE(StockInfo(plain).hasQuote());
    assigned = plain;
    EXPECT_FALSE(assigned.hasQuote());
    expectInitialQuote(assigned);
    EXPECT_EQ(assigned.innerCode, QStringLiteral("00005_XHKG"));

    // Assigning a record to itself keeps its part.
    StockInfo& same = assigned = original;
    same = assigned;
    EXPECT_EQ(assigned.quote().preClosePrice, 381.6);
}

TEST(StockInfoQuote, AMovedFromRecordIsEmptyAndUsable)
{
    StockInfo source = quoted(381.6);
    const StockInfo::Quote* part = &source.quote();
    StockInfo moved(std::move(source));
    EXPECT_EQ(&moved.quote(), part);  // the part itself moved, nothing was copied
    EXPECT_EQ(moved.quote().preClosePrice, 381.6);
    EXPECT_EQ(moved.innerCode, QStringLiteral("00700_XHKG"));

    // A moved-from record must stay usable: it reads as one that never had a quote.
    EXPECT_FALSE(source.hasQuote());
    expectInitialQuote(source);
    source.editQuote().preClosePrice = 7;
    EXPECT_EQ(source.quote().preClosePrice, 7.0);

    StockInfo target = quoted(1);
    target = std::move(moved);
    EXPECT_EQ(&target.quote(), part);
    EXPECT_FALSE(moved.hasQuote());
    moved = target;
    EXPECT_EQ(moved.quote().preClosePrice, 381.6);
}

TEST(StockInfoQuote, TheCacheTextAndTheJsonCopyLeaveThePartOut)
{
    StockInfo plain;
    plain.id = 1;
    plain.name = QStringLiteral("腾讯控股");
    plain.code = QStringLiteral("00700");
    plain.innerCode = QStringLiteral("00700_XHKG");
    StockInfo withQuote = plain;
    withQuote.editQuote() = quoted(381.6).quote();
    EXPECT_EQ(QJsonDocument(withQuote.toJson()).toJson(), QJsonDocument(plain.toJson()).toJson());
    const auto written = [](const StockInfo& s) {
        JsonWriter out;
        s.write(out);
        return out.take();
    };
    EXPECT_EQ(written(withQuote), written(plain));

    const StockInfo copy = withQuote.copy();
    EXPECT_EQ(copy.innerCode, plain.innerCode);
    EXPECT_FALSE(copy.hasQuote());
    expectInitialQuote(copy);
}
