// The watch list's sort codes and comparators as pure functions: the three-state cycle of every
// header key and the order of every code.
#include <gtest/gtest.h>

#include <memory>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "pages/optional/optional_sort.h"

namespace {
namespace optional_sort_test {

StockRef stock(const QString& innerCode, double value = 0)
{
    auto s = std::make_shared<StockInfo>();
    s->innerCode = innerCode;
    s->lastPrice = s->riseNum = s->risePercent = value;
    StockInfo::Quote& q = s->editQuote();
    q.bidPrices = q.bidQtys = q.askPrices = q.askQtys = {value};
    q.totalQty = q.preClosePrice = q.openPrice = q.highPrice = q.lowPrice = value;
    q.limitUpPrice = q.limitDownPrice = value;
    return s;
}

QStringList codes(const QList<StockRef>& rows)
{
    QStringList out;
    for (const StockRef& r : rows)
        out << r->innerCode;
    return out;
}

TEST(OptionalSortTest, EachKeyStepsItsColumnThroughDescendingAscendingAndDefault)
{
    struct Case {
        const char16_t* key;
        int odd;
    };
    const Case cases[] = {
        {u"代码", 1},   {u"名称", 1},   {u"最新价", 3}, {u"涨跌", 5},     {u"涨跌幅", 7},   {u"买价", 9},
        {u"买量", 11},  {u"卖价", 13},  {u"卖量", 15},  {u"总成交量", 17}, {u"昨收", 19},   {u"开盘", 21},
        {u"最高", 23},  {u"最低", 25},  {u"涨停", 27},  {u"跌停", 29},    {u"序号", 1},     {u"交易市场", 1},
        {u"更新时间", 1}, {u"Last", 1},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(OptionalSort::descendingCodeOf(key), c.odd);
        const int first = OptionalSort::nextRule(0, key);
        const int second = OptionalSort::nextRule(first, key);
        EXPECT_EQ(first, c.odd);
        EXPECT_EQ(second, c.odd + 1);
        EXPECT_EQ(OptionalSort::nextRule(second, key), 0);
    }
    // Another column's code starts the tapped column at descending.
    EXPECT_EQ(OptionalSort::nextRule(14, QStringLiteral("最新价")), 3);
    // "代码" and "名称" share one cycle.
    EXPECT_EQ(OptionalSort::nextRule(OptionalSort::nextRule(0, QStringLiteral("代码")), QStringLiteral("名称")), 2);
}

TEST(OptionalSortTest, EveryCodeOrdersByItsValue)
{
    // innerCodes run against the values, so an innerCode order is told from a value order.
    const QList<StockRef> rows{stock("C", 1), stock("A", 3), stock("B", 2)};
    for (int rule = 3; rule <= 30; ++rule) {
        SCOPED_TRACE(rule);
        QList<StockRef> sorted = rows;
        OptionalSort::sortByRule(rule, sorted);
        EXPECT_EQ(codes(sorted), rule % 2 ? QStringList({"A", "B", "C"}) : QStringList({"C", "B", "A"}));
    }
    for (const auto& [rule, order] : {std::pair{0, QStringList{"A", "B", "C"}}, std::pair{2, QStringList{"A", "B", "C"}},
                                      std::pair{1, QStringList{"C", "B", "A"}}}) {
        QList<StockRef> sorted = rows;
        OptionalSort::sortByRule(rule, sorted);
        EXPECT_EQ(codes(sorted), order) << rule;
    }
    // A code outside 0 to 30 leaves the order as it is.
    for (int rule : {-1, 31}) {
        QList<StockRef> same = rows;
        OptionalSort::sortByRule(rule, same);
        EXPECT_EQ(codes(same), codes(rows));
    }
}

TEST(OptionalSortTest, EmptyLevelsCountAsZeroAndCodesCompareAsText)
{
    QList<StockRef> rows{stock("X", 5), stock("Y", -1), stock("Z", 2)};
    rows[0]->editQuote().bidPrices.clear();  // no bid: counts as 0, below every positive bid
    OptionalSort::sortByRule(9, rows);
    EXPECT_EQ(codes(rows), QStringList({"Z", "X", "Y"}));

    // By UTF-16 code units, a prefix before the longer text.
    QList<StockRef> text{stock("600000_XSHG"), stock("00700_XHKG"), stock("600000"), stock("AAPL_XNAS")};
    OptionalSort::sortByRule(2, text);
    EXPECT_EQ(codes(text), QStringList({"00700_XHKG", "600000", "600000_XSHG", "AAPL_XNAS"}));
}

TEST(OptionalSortTest, TwoThousandRowsComeOutInOrder)
{
    QList<StockRef> rows;
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i)
        rows << stock(QString::number(random.bounded(1000000)), random.bounded(1000.0));
    for (int rule = 0; rule <= 30; ++rule) {
        QList<StockRef> sorted = rows;
        OptionalSort::sortByRule(rule, sorted);
        for (int i = 1; i < sorted.size(); ++i)
            ASSERT_FALSE(OptionalSort::before(rule, *sorted[i], *sorted[i - 1])) << rule << " at " << i;
    }
}

}  // namespace optional_sort_test
}  // namespace
