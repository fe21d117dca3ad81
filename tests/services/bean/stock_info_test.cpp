// The instrument record: its live-quote part is made on the first write only, travels with copies
// and moves as a value, and stays out of the cache text.
#include <utility>

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "services/bean/stock_info.h"
#include "utils/common/json_stream.h"

namespace {
namespace stock_info_test {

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

}  // namespace stock_info_test
}  // namespace

TEST(StockInfoQuote, AFreshRecordReadsTheInitialValuesWithoutMakingAPart)
{
    const StockInfo fresh;
    stock_info_test::expectInitialQuote(fresh);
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
    stock_info_test::expectInitialQuote(s);
    first.lastQty = 200;
    first.askQtys = {700};
    EXPECT_EQ(&s.editQuote(), &first);
    EXPECT_EQ(&s.quote(), &first);
    EXPECT_EQ(s.quote().lastQty, 200.0);
    EXPECT_EQ(s.quote().askQtys, QList<double>{700});
    // Writing the part leaves the shared initial values alone.
    stock_info_test::expectInitialQuote(StockInfo());
}

TEST(StockInfoQuote, CopiesAreDeepBothWays)
{
    const StockInfo original = stock_info_test::quoted(381.6);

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
    StockInfo assigned = stock_info_test::quoted(5);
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
    stock_info_test::expectInitialQuote(assigned);
    EXPECT_EQ(assigned.innerCode, QStringLiteral("00005_XHKG"));

    // Assigning a record to itself keeps its part.
    StockInfo& same = assigned = original;
    same = assigned;
    EXPECT_EQ(assigned.quote().preClosePrice, 381.6);
}

TEST(StockInfoQuote, AMovedFromRecordIsEmptyAndUsable)
{
    StockInfo source = stock_info_test::quoted(381.6);
    const StockInfo::Quote* part = &source.quote();
    StockInfo moved(std::move(source));
    EXPECT_EQ(&moved.quote(), part);  // the part itself moved, nothing was copied
    EXPECT_EQ(moved.quote().preClosePrice, 381.6);
    EXPECT_EQ(moved.innerCode, QStringLiteral("00700_XHKG"));

    // A moved-from record must stay usable: it reads as one that never had a quote.
    EXPECT_FALSE(source.hasQuote());
    stock_info_test::expectInitialQuote(source);
    source.editQuote().preClosePrice = 7;
    EXPECT_EQ(source.quote().preClosePrice, 7.0);

    StockInfo target = stock_info_test::quoted(1);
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
    withQuote.editQuote() = stock_info_test::quoted(381.6).quote();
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
    stock_info_test::expectInitialQuote(copy);
}

// The texts of a record read from the cache as they stand, however the codes are spelt; equal
// ones share one string.
TEST(StockInfoRead, CodesAndMarketsReadAsWrittenAndEqualOnesShareAString)
{
    struct Case {
        const char* fields;  // after "id" and "name"
        const char* code;
        const char* innerCode;
        const char* marketNo;
        bool shared;  // the inner code is the code's own string
    };
    const Case cases[] = {
        {R"("code":"00700","innerCode":"00700","marketNo":"103")", "00700", "00700", "103", true},
        {R"("innerCode":"00700","code":"00700","marketNo":"103")", "00700", "00700", "103", true},
        {R"("code":"00700","innerCode":"00700_XHKG","marketNo":"103")", "00700", "00700_XHKG", "103", false},
        {R"("code":"0\u00370","innerCode":"070","marketNo":"1\u00303")", "070", "070", "103", true},
        {R"("code":"070","innerCode":"0\u00370","marketNo":"105")", "070", "070", "105", true},
        {R"("code":"600000","innerCode":null,"marketNo":null)", "600000", "", "", false},
        {R"("code":"T\"Q","innerCode":"T\"Q","marketNo":"106")", "T\"Q", "T\"Q", "106", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const QByteArray text = QByteArray(R"({"id":1,"name":"腾讯",)") + c.fields + "}";
        JsonStream in(text);
        const StockInfo s = StockInfo::read(in);
        ASSERT_TRUE(in.ok()) << in.error().toStdString();
        EXPECT_EQ(s.code, QString::fromUtf8(c.code));
        EXPECT_EQ(s.innerCode, QString::fromUtf8(c.innerCode));
        EXPECT_EQ(s.marketNo, QString::fromUtf8(c.marketNo));
        EXPECT_EQ(s.innerCode.isSharedWith(s.code), c.shared);
    }
    // Text that is not a text, or breaks off, is an error that names its key.
    for (const char* bad : {R"({"id":1,"name":"x","code":null})", R"({"id":1,"name":"x","code":"0","marketNo":7})",
                            "{\"id\":1,\"name\":\"x\",\"code\":\"0\",\"innerCode\":\"a\x01\"}"}) {
        JsonStream in{QByteArrayView(bad)};
        StockInfo::read(in);
        EXPECT_FALSE(in.ok()) << bad;
    }
}
