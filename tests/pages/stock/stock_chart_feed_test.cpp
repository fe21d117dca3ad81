// The chart half of the stock page without a server: the stamp reader, the K-line re-stamp and
// drop rule, live quotes moving the last bar or minute point, the last-bar indicators and the
// tick list.
#include <gtest/gtest.h>

#include <random>

#include <QDateTime>
#include <QTimeZone>

#include "common/quote_fields.h"
#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/quote_stamp.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/stock/stock_quote_merge.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {
namespace stock_chart_feed_test {

const QTimeZone kZone = QTimeZone(8 * 3600);
const QString kHongKong = QStringLiteral("09:30-12:00|13:00-16:00");
const QString kMainland = QStringLiteral("09:30-11:30|13:00-15:00");

qint64 at(const QString& stamp)
{
    return QuoteStamp::toMillis(stamp, kZone).value();
}

QString bar(const QString& stamp, double close = 10, qint64 volume = 100)
{
    return QStringLiteral("%1|%2|0|%3|%4|%5|%6")
        .arg(close)
        .arg(close + 0.5)
        .arg(close - 0.5)
        .arg(close)
        .arg(volume)
        .arg(stamp);
}

StockInfo stockOf(int type)
{
    StockInfo stock;
    stock.id = 7;
    stock.innerCode = QStringLiteral("00700_XHKG");
    stock.type = type;
    return stock;
}

// A page on K-line tab `tab` whose reply holds `oldestFirst` and whose sessions are `sessions`.
StockState kLineState(int tab, bool isIndex, int type, const QString& sessions, const QStringList& oldestFirst,
                      StockChartFeed& feed)
{
    StockState s;
    s.stock = stockOf(type);
    s.isIndex = isIndex;
    s.kChartSelectedType = tab;
    RespStockKLine reply;
    reply.code = QStringLiteral("0");
    for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend(); ++it)
        reply.data.append(KLineStrInfo{*it});
    s.respStockKLine = reply;
    feed.setTradingTime(s, sessions, at(QStringLiteral("20261214100000")));
    return s;
}

void quote(StockInfo& stock, const QString& stamp, double price, double qty)
{
    stock.editQuote().quoteTime = stamp;
    stock.lastPrice = price;
    stock.editQuote().lastQty = qty;
}

// A minute chart of a mainland stock with two points, 10:30 and 10:31, and the quotes sent to it.
struct MinuteChart {
    MinuteChart()
    {
        s.stock = stock;
        s.kChartSelectedType = 0;
        s.respStockMinute = RespStockMinute{
            QStringLiteral("0"),
            QString(),
            {MinuteStrInfo{QStringLiteral("10|10.1|10.2|100|20261214103000+10.1|10.3|200|20261214103100")}}};
        feed.setTradingTime(s, kMainland, 0);
    }
    StockChartFeed::ChartUpdate send(const char* stamp, double price, double qty)
    {
        quote(stock, QString::fromLatin1(stamp), price, qty);
        return feed.updateMinuteData(s, stock, QuoteStamp::toMillis(stock.quote().quoteTime, kZone));
    }
    const QList<MinuteInfo>& points() const { return s.minuteParamInfo->list; }

    StockChartFeed feed{kZone};
    StockInfo stock = stockOf(3);
    StockState s;
};

TEST(QuoteStampTest, ReadsBothFormsAsLocalTimeAndRefusesTheRest)
{
    const qint64 base = QDateTime(QDate(2026, 12, 14), QTime(10, 31, 20), kZone).toMSecsSinceEpoch();
    struct Case {
        const char* text;
        std::optional<qint64> millis;
    };
    const Case cases[] = {
        {"20261214103120", base},
        {"2026-12-14 10:31:20", base},
        {"2026-12-14 10:31:20.5", base + 500},
        {"2026-12-14 10:31:20.057", base + 57},
        {"2026-12-14 10:31:20.", std::nullopt},
        {"2026-12-14 10:31:20.1234", std::nullopt},
        {"2026121410312", std::nullopt},
        {"202612141031200", std::nullopt},
        {"20261314103120", std::nullopt},  // month 13
        {"20260230103120", std::nullopt},  // 30 February
        {"20261214246000", std::nullopt},
        {"2026/12/14 10:31:20", std::nullopt},
        {"2026-12-14T10:31:20", std::nullopt},
        {"", std::nullopt},
        {"２０２６１２１４１０３１２０", std::nullopt},  // full-width digits
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(QuoteStamp::toMillis(text, kZone), c.millis) << c.text;
        EXPECT_EQ(QuoteStamp::toDate(text).has_value(), c.millis.has_value()) << c.text;
    }
    // The same text in another zone is another instant; the remembered hour does not leak over.
    EXPECT_EQ(QuoteStamp::toMillis(QStringLiteral("20261214103120"), QTimeZone::utc()), base + 8 * 3600 * 1000);
    EXPECT_EQ(QuoteStamp::toMillis(QStringLiteral("20261214103120"), kZone), base);
}

TEST(StockChartFeedTest, TheServersLastBarIsRestampedOrDropped)
{
    struct Case {
        const char* name;
        int tab;
        bool isIndex;
        int type;
        QString sessions;
        QStringList bars;  // oldest first
        qsizetype size;    // bars in the model
        const char* lastDate;
    };
    const Case cases[] = {
        {"5 min: a deal at 10:32:41 goes to the end of its bucket", 2, false, 3, kMainland,
         {bar("20261214102500"), bar("20261214103000"), bar("20261214103241")}, 3, "20261214103500"},
        {"5 min: a bar on its bucket end stays", 2, false, 3, kMainland,
         {bar("20261214103000"), bar("20261214103500")}, 2, "20261214103500"},
        {"5 min: a bar in the lunch break is left out", 2, false, 1, kHongKong,
         {bar("20261214115500"), bar("20261214120000"), bar("20261214123000")}, 2, "20261214120000"},
        {"1 min: a bar in the minute of the one before is moved on", 1, false, 3, kMainland,
         {bar("20261214103100"), bar("20261214103100")}, 2, "20261214103200"},
        {"day: the last bar keeps its time, also outside the sessions", 6, false, 3, kMainland,
         {bar("20261211000000"), bar("20261214203000")}, 2, "20261214203000"},
        {"one bar is taken as it came", 2, false, 3, kMainland, {bar("20261214123456")}, 1, "20261214123456"},
        {"index 30 min counts in the stock set's 30 min", 2, true, 3, kMainland,
         {bar("20261214100000"), bar("20261214101241")}, 2, "20261214103000"},
        {"index week bars keep their time as day bars do", 5, true, 3, kMainland,
         {bar("20261207000000"), bar("20261214101200")}, 2, "20261214101200"},
        {"Hong Kong 1 hour counts in the session slots", 5, false, 1, kHongKong,
         {bar("20261214093000"), bar("20261214101030")}, 2, "20261214103000"},
        {"an unreadable record is skipped, the rest builds", 1, false, 3, kMainland,
         {bar("20261214102900"), QStringLiteral("garbage"), bar("20261214103000")}, 2, "20261214103000"},
    };
    for (const Case& c : cases) {
        StockChartFeed feed(kZone);
        StockState s = kLineState(c.tab, c.isIndex, c.type, c.sessions, c.bars, feed);
        ASSERT_TRUE(feed.setKLineData(s, s.stock ? s.stock->type : 0)) << c.name;
        const QList<KLineInfo>& list = s.kLineParamInfo->list;
        ASSERT_EQ(list.size(), c.size) << c.name;
        EXPECT_EQ(list.last().date, QString::fromLatin1(c.lastDate)) << c.name;
        EXPECT_EQ(list.last().time, at(list.last().date)) << c.name;
    }
}

TEST(StockChartFeedTest, BuildersWaitForSessionsDataAndTheirTab)
{
    StockChartFeed feed(kZone);
    StockState s = kLineState(1, false, 3, QString(), {bar("20261214103000")}, feed);
    EXPECT_FALSE(feed.setKLineData(s, s.stock ? s.stock->type : 0));  // no sessions yet
    feed.setTradingTime(s, QStringLiteral("09:30-11:30|noon"), 0);
    EXPECT_EQ(s.tradingTime, QString());  // unusable: no chart, as while none came
    EXPECT_FALSE(feed.setKLineData(s, s.stock ? s.stock->type : 0));
    feed.setTradingTime(s, kMainland, at(QStringLiteral("20261214133000")));
    EXPECT_EQ(s.currentSession, QStringLiteral("13:00-15:00"));
    EXPECT_TRUE(feed.setKLineData(s, s.stock ? s.stock->type : 0));
    EXPECT_EQ(s.kLineParamInfo->chartType, 1);
    EXPECT_FALSE(feed.setMinuteDate(s));  // the K-line tab is selected
    s.kChartSelectedType = 0;
    EXPECT_FALSE(feed.setKLineData(s, s.stock ? s.stock->type : 0));
    s.respStockMinute = RespStockMinute{QStringLiteral("0"), QString(), {}};
    EXPECT_FALSE(feed.setMinuteDate(s));  // a reply without entries builds nothing
}

TEST(StockChartFeedTest, LiveQuotesOpenOrMergeTheLastBar)
{
    struct Step {
        const char* stamp;
        double price;
        double qty;
        qsizetype size;  // bars after the quote
        const char* lastDate;
        double open, high, low, close;
        qint64 volume;
    };
    struct Case {
        const char* name;
        int tab;
        bool isIndex;
        int type;
        QString sessions;
        QStringList bars;
        std::vector<Step> steps;
    };
    // Loaded bars are close 10, high 10.5, low 9.5, open 10, volume 100.
    const Case cases[] = {
        {"1 min: a new minute opens a bar, the next quote merges into it", 1, false, 3, kMainland,
         {bar("20261214103000"), bar("20261214103100")},
         {{"20261214103120", 11, 200, 3, "20261214103200", 11, 11, 11, 11, 200},
          {"20261214103150", 12, 50, 3, "20261214103200", 11, 12, 11, 12, 250},
          {"2026-12-14 10:31:55.250", 10.5, 5, 3, "20261214103200", 11, 12, 10.5, 10.5, 255}}},
        {"1 min: a quote in the lunch break goes to the session's last bar", 1, false, 1, kHongKong,
         {bar("20261214115900"), bar("20261214120000")},
         {{"20261214120500", 9, 10, 2, "20261214120000", 10, 10.5, 9, 9, 110}}},
        {"Hong Kong 1 hour: the lunch break has no slot, 10:10 merges into 10:30", 5, false, 1, kHongKong,
         {bar("20261214093000"), bar("20261214103000")},
         {{"20261214120500", 20, 10, 2, "20261214103000", 10, 10.5, 9.5, 10, 100},
          {"20261214101000", 11, 10, 2, "20261214103000", 10, 11, 9.5, 11, 110}}},
        {"Hong Kong 1 hour: 10:40 opens the 11:30 bar", 5, false, 1, kHongKong,
         {bar("20261214093000"), bar("20261214103000")},
         {{"20261214104000", 11, 10, 3, "20261214113000", 11, 11, 11, 11, 10}}},
        {"day: every quote of the bar's day merges, also outside the sessions", 6, false, 3, kMainland,
         {bar("20261211000000"), bar("20261214000000")},
         {{"20261214093100", 12, 30, 2, "20261214000000", 10, 12, 9.5, 12, 130},
          {"20261214235959", 9, 5, 2, "20261214000000", 10, 12, 9, 9, 135}}},
        {"index 30 min: a bar every 30 minutes", 2, true, 3, kMainland,
         {bar("20261214093000"), bar("20261214100000")},
         {{"20261214100500", 11, 1, 3, "20261214103000", 11, 11, 11, 11, 1},
          {"20261214103100", 12, 1, 4, "20261214110000", 12, 12, 12, 12, 1}}},
        {"1 min: a quote before the first session (bucket 0) moves no bar, also where 0 falls in a session", 1,
         false, 3, QStringLiteral("08:00-12:00|13:00-16:00"),
         {bar("20261214090000"), bar("20261214090100")},
         {{"20261214073000", 11, 200, 2, "20261214090100", 10, 10.5, 9.5, 10, 100}}},
        {"an unreadable stamp moves no bar", 1, false, 3, kMainland,
         {bar("20261214103000"), bar("20261214103100")},
         {{"10:31:20", 11, 200, 2, "20261214103100", 10, 10.5, 9.5, 10, 100}}},
    };
    for (const Case& c : cases) {
        StockChartFeed feed(kZone);
        StockState s = kLineState(c.tab, c.isIndex, c.type, c.sessions, c.bars, feed);
        ASSERT_TRUE(feed.setKLineData(s, s.stock ? s.stock->type : 0)) << c.name;
        StockInfo stock = *s.stock;
        for (const Step& step : c.steps) {
            quote(stock, QString::fromLatin1(step.stamp), step.price, step.qty);
            feed.updateKLineData(s, stock, QuoteStamp::toMillis(stock.quote().quoteTime, kZone));
            const QList<KLineInfo>& list = s.kLineParamInfo->list;
            ASSERT_EQ(list.size(), step.size) << c.name << " " << step.stamp;
            const KLineInfo& last = list.last();
            EXPECT_EQ(last.date, QString::fromLatin1(step.lastDate)) << c.name << " " << step.stamp;
            EXPECT_EQ(last.time, at(last.date)) << c.name << " " << step.stamp;
            EXPECT_DOUBLE_EQ(last.open, step.open) << c.name << " " << step.stamp;
            EXPECT_DOUBLE_EQ(last.high, step.high) << c.name << " " << step.stamp;
            EXPECT_DOUBLE_EQ(last.low, step.low) << c.name << " " << step.stamp;
            EXPECT_DOUBLE_EQ(last.close, step.close) << c.name << " " << step.stamp;
            EXPECT_EQ(last.volume, step.volume) << c.name << " " << step.stamp;
            // The indicators follow the moved bar as a full pass would compute them.
            QList<KLineInfo> full = list;
            TZDataUtil::calculate(full);
            EXPECT_EQ(full.last().ma5, last.ma5) << c.name;
            EXPECT_EQ(full.last().k, last.k) << c.name;
        }
    }
}

// Friday's day bar takes no price of Monday: the quote asks for the new day's bars and the bar
// keeps its figures. Week and month bars share the day's period key but a later day is mostly
// of their own week or month, so they still take it; so does the trade screen, without the check.
TEST(StockChartFeedTest, ADayBarTakesNoQuoteOfALaterDay)
{
    using R = StockChartFeed::ChartUpdate;
    struct Case {
        const char* name;
        int tab;
        bool isIndex;
        bool dayCheck;
        const char* stamp;
        R result;
        double close;  // of the last bar afterwards; loaded at 10
    };
    const Case cases[] = {
        {"Monday's quote", 6, false, true, "20261214093100", R::NextDay, 10},
        {"just after midnight, the other stamp form", 6, false, true, "2026-12-12 00:00:01.000", R::NextDay, 10},
        {"the bar's own day, late", 6, false, true, "20261211235959", R::Changed, 12},
        {"an unreadable stamp", 6, false, true, "Monday", R::Unchanged, 10},
        {"index day bars", 4, true, true, "20261214093100", R::NextDay, 10},
        {"index week bars", 5, true, true, "20261214093100", R::Changed, 12},
        {"index month bars", 6, true, true, "20261214093100", R::Changed, 12},
        {"without the day check", 6, false, false, "20261214093100", R::Changed, 12},
    };
    for (const Case& c : cases) {
        StockChartFeed feed(kZone);
        feed.setDayChangeCheck(c.dayCheck);
        StockState s = kLineState(c.tab, c.isIndex, 1, kHongKong, {bar("20261210000000"), bar("20261211160000")}, feed);
        ASSERT_TRUE(feed.setKLineData(s, 1)) << c.name;
        StockInfo stock = *s.stock;
        quote(stock, QString::fromLatin1(c.stamp), 12, 30);
        EXPECT_EQ(feed.updateKLineData(s, stock, QuoteStamp::toMillis(stock.quote().quoteTime, kZone)), c.result)
            << c.name;
        const QList<KLineInfo>& list = s.kLineParamInfo->list;
        ASSERT_EQ(list.size(), 2) << c.name;
        EXPECT_EQ(list.last().date, QStringLiteral("20261211160000")) << c.name;
        EXPECT_DOUBLE_EQ(list.last().close, c.close) << c.name;
        EXPECT_DOUBLE_EQ(list.last().high, c.close > 10 ? 12 : 10.5) << c.name;
        EXPECT_EQ(list.last().volume, c.close > 10 ? 130 : 100) << c.name;
    }
}

TEST(StockChartFeedTest, LiveQuotesMoveTheMinuteChartOrAskForTheNextDay)
{
    MinuteChart m;
    ASSERT_TRUE(m.feed.setMinuteDate(m.s));
    ASSERT_EQ(m.points().size(), 2);
    EXPECT_EQ(m.s.minuteParamInfo->total, m.s.sessionTable.total);

    m.stock.riseNum = 0.5;
    m.stock.risePercent = 5;
    m.stock.editQuote().averagePrice = 10.2;
    using R = StockChartFeed::ChartUpdate;
    EXPECT_EQ(m.send("20261214103120", 10.5, 300), R::Changed);
    ASSERT_EQ(m.points().size(), 3);
    EXPECT_EQ(m.points().last().date, QStringLiteral("20261214103200"));
    EXPECT_EQ(m.send("20261214103140", 10.6, 50), R::Changed);
    ASSERT_EQ(m.points().size(), 3);
    EXPECT_DOUBLE_EQ(m.points().last().price, 10.6);
    EXPECT_EQ(m.points().last().volume, 350);
    EXPECT_DOUBLE_EQ(m.points().last().averagePrice, 10.2);

    // Before the first session of the same day: nothing.
    EXPECT_EQ(m.send("20261214080000", 9, 1), R::Unchanged);
    // Any time of a later calendar day, in either form, also just after midnight.
    EXPECT_EQ(m.send("20261215000001", 9, 1), R::NextDay);
    EXPECT_EQ(m.send("2026-12-15 09:31:00.000", 9, 1), R::NextDay);
    // An unreadable stamp changes nothing.
    EXPECT_EQ(m.send("tomorrow", 9, 1), R::Unchanged);
    EXPECT_EQ(m.points().size(), 3);
    EXPECT_DOUBLE_EQ(m.points().last().price, 10.6);
}

// The trade screen's feeding: no day-change test, so a later day's quote is folded like any other;
// a quote before the first session still changes nothing.
TEST(StockChartFeedTest, WithoutTheDayCheckALaterDayFoldsIntoTheMinuteChart)
{
    MinuteChart m;
    m.feed.setDayChangeCheck(false);
    ASSERT_TRUE(m.feed.setMinuteDate(m.s));
    using R = StockChartFeed::ChartUpdate;
    EXPECT_EQ(m.send("20261214080000", 9, 1), R::Unchanged);
    ASSERT_EQ(m.points().size(), 2);
    EXPECT_EQ(m.points().last().date, QStringLiteral("20261214103100"));
    EXPECT_EQ(m.send("20261215093120", 9.5, 7), R::Changed);
    ASSERT_EQ(m.points().size(), 3);
    EXPECT_EQ(m.points().last().date, QStringLiteral("20261215093200"));
    EXPECT_EQ(m.points().last().volume, 7);
}

TEST(StockChartFeedTest, LiveIndicatorsEqualAFullPassAsTheListGrows)
{
    std::mt19937 random(26);
    std::normal_distribution<double> move(0, 0.3);
    QList<KLineInfo> bars;
    double price = 50;
    const auto makeBar = [&] {
        KLineInfo b;
        b.open = price;
        price = std::max(1.0, price + move(random));
        b.close = price;
        b.high = std::max(b.open, b.close) + 0.2;
        b.low = std::min(b.open, b.close) - 0.2;
        return b;
    };
    for (int i = 0; i < 3; ++i)
        bars.append(makeBar());
    KLineLiveIndicators tail;
    tail.reset(bars);
    // Lists shorter than every window grow into them; the last bar moves between appends.
    for (int step = 0; step < 400; ++step) {
        if (step % 7 == 0) {
            bars.append(makeBar());
        } else {
            KLineInfo& last = bars.last();
            last.close = std::max(1.0, last.close + move(random));
            last.high = std::max(last.high, last.close);
            last.low = std::min(last.low, last.close);
        }
        if (step == 200)
            bars.resize(30);  // a shorter list is computed anew
        tail.update(bars);
        QList<KLineInfo> full = bars;
        TZDataUtil::calculate(full);
        for (qsizetype i = 0; i < bars.size(); ++i) {
            const KLineInfo& a = bars.at(i);
            const KLineInfo& b = full.at(i);
            ASSERT_TRUE(a.ma5 == b.ma5 && a.ma10 == b.ma10 && a.ma20 == b.ma20 && a.ma30 == b.ma30
                        && a.bollUpper == b.bollUpper && a.bollMid == b.bollMid && a.bollLower == b.bollLower
                        && a.dif == b.dif && a.dea == b.dea && a.macd == b.macd && a.rsi == b.rsi && a.k == b.k
                        && a.d == b.d && a.j == b.j)
                << "step " << step << " bar " << i;
        }
    }
}

// The servers write Hong Kong times: a computer in another zone (this one's, or UTC on a build
// machine) still reads the session the market is in, and the text then follows the quotes' own
// stamps, so a market whose clock is not the computer's reads right once its quotes come.
TEST(StockChartFeedTest, TheSessionTextIsTheMarketsWhateverTheComputersZoneAndFollowsTheQuotes)
{
    StockChartFeed feed;
    StockState s;
    s.stock = stockOf(1);
    feed.setTradingTime(s, kHongKong, QDateTime(QDate(2026, 12, 14), QTime(10, 0), kZone).toMSecsSinceEpoch());
    EXPECT_EQ(s.currentSession, QStringLiteral("09:30-12:00"));

    HqMsg::YsHqInfo q;
    q.set_contractno1("00700_XHKG");
    q.set_qlastprice(300);
    const struct {
        const char* stamp;
        const char* session;
    } steps[] = {
        {"20261214130500", "13:00-16:00"},
        {"20261214130559", "13:00-16:00"},
        {"20261214161000", ""},
        {"not a time", ""},
        {"20261215093000", "09:30-12:00"},
    };
    for (const auto& step : steps) {
        q.set_tapidtstamp(step.stamp);
        StockQuoteMerge::apply(s, q, feed);
        EXPECT_EQ(s.currentSession, QString::fromLatin1(step.session)) << step.stamp;
    }
}

TEST(StockChartFeedTest, TenThousandDealsKeepTheNewestFiveHundredTicks)
{
    StockChartFeed feed(kZone);
    StockState s;
    s.stock = stockOf(1);
    HqMsg::YsHqInfo q;
    q.set_contractno1("00700_XHKG");
    const QDateTime start(QDate(2026, 12, 14), QTime(9, 30), kZone);
    for (int i = 0; i < 10000; ++i) {
        q.set_tapidtstamp(start.addSecs(i).toString(QStringLiteral("yyyyMMddHHmmss")).toStdString());
        q.set_qlastprice(300 + i % 100 * 0.2);
        q.set_qlastqty(100 + i);
        StockQuoteMerge::apply(s, q, feed);
    }
    ASSERT_EQ(s.detailList.size(), StockState::kMaxDetailRows);
    EXPECT_EQ(s.detailAdded, 10000u);
    EXPECT_EQ(s.detailList.first().time, start.addSecs(9999).toString(QStringLiteral("yyyyMMddHHmmss")));
    EXPECT_DOUBLE_EQ(s.detailList.first().tickQty, 100 + 9999);
    EXPECT_EQ(s.detailList.last().time, start.addSecs(9500).toString(QStringLiteral("yyyyMMddHHmmss")));

    // A quote without a deal moves the figures and adds no row.
    q.set_qlastqty(0);
    q.set_qlastprice(321);
    StockQuoteMerge::apply(s, q, feed);
    EXPECT_DOUBLE_EQ(s.stock->lastPrice, 321);
    EXPECT_EQ(s.detailAdded, 10000u);
}

TEST(StockChartFeedTest, AQuoteFillsTheLiveFieldsOfTheStock)
{
    HqMsg::YsHqInfo q;
    q.set_qlastprice(12.5);
    q.set_qchangevalue(0.5);
    q.set_qchangerate(4.17);
    for (double p : {12.4, 12.3})
        q.add_qbidprice(p);
    for (qint64 n : {qint64(300), qint64(5000000000LL)})
        q.add_qbidqty(n);
    q.add_qaskprice(12.6);
    q.add_qaskqty(700);
    q.set_qtotalqty(123456789012LL);
    q.set_qpreclosingprice(12);
    q.set_qopeningprice(12.1);
    q.set_qhighprice(12.8);
    q.set_qlowprice(11.9);
    q.set_qlimitupprice(13.2);
    q.set_qlimitdownprice(10.8);
    q.set_tapidtstamp("20261214103120");
    q.set_qaverageprice(12.3);
    q.set_qentrustrate(-5);
    q.set_qturnoverratio(0.8);
    q.set_qtotalturnover(1.5e9);
    q.set_qvolratio(1.1);
    q.set_qamplitude(7.5);
    q.set_qcirculationamount(8000000000LL);
    q.set_qmoneytype("HKD");
    q.set_qlastqty(200);
    StockInfo stock;
    QuoteFields::fromLiveWithPanel(stock, q);
    EXPECT_DOUBLE_EQ(stock.lastPrice, 12.5);
    EXPECT_DOUBLE_EQ(stock.riseNum, 0.5);
    EXPECT_DOUBLE_EQ(stock.risePercent, 4.17);
    EXPECT_EQ(stock.quote().bidPrices, (QList<double>{12.4, 12.3}));
    EXPECT_EQ(stock.quote().bidQtys, (QList<double>{300, 5000000000.0}));  // past 32 bits, still whole
    EXPECT_EQ(stock.quote().askPrices, QList<double>{12.6});
    EXPECT_EQ(stock.quote().askQtys, QList<double>{700});
    EXPECT_DOUBLE_EQ(stock.quote().totalQty, 123456789012.0);
    EXPECT_EQ(stock.quote().quoteTime, QStringLiteral("20261214103120"));
    EXPECT_EQ(stock.quote().circulationAmount, 8000000000.0);
    EXPECT_EQ(stock.quote().moneyType, QStringLiteral("HKD"));
    EXPECT_EQ(stock.quote().lastQty, 200.0);
    EXPECT_EQ(stock.quote().entrustRate, -5.0);
    // A shorter book replaces the longer one.
    q.clear_qbidprice();
    q.add_qbidprice(12.45);
    QuoteFields::fromLiveWithPanel(stock, q);
    EXPECT_EQ(stock.quote().bidPrices, QList<double>{12.45});
}

}  // namespace stock_chart_feed_test
}  // namespace
