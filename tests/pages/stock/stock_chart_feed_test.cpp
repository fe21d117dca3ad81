// The chart half of the stock page without a server: the stamp reader, the K-line re-stamp and
// drop rule, live quotes moving the last bar or minute point, the last-bar indicators, the session
// text, which quotes join the market clock's day and the tick list.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include <QDateTime>
#include <QTimeZone>

#include "common/quote_fields.h"
#include "kline_chart/k_line_live_indicators.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/stock_quote_day.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/stock/stock_quote_merge.h"
#include "pages/stock/stock_state.h"
#include "services/protobuf/hq_msg.pb.h"
#include "support/held_market_clock.h"
#include "utils/common/quote_stamp.h"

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

// A minute chart of a stock of `type` with two points, by default a mainland stock's 10:30 and
// 10:31, and the quotes sent to it.
struct MinuteChart {
    explicit MinuteChart(int type = 3, const QString& sessions = kMainland, const char* first = "20261214103000",
                         const char* second = "20261214103100")
        : stock(stockOf(type))
    {
        s.stock = stock;
        s.kChartSelectedType = 0;
        s.respStockMinute = RespStockMinute{
            QStringLiteral("0"),
            QString(),
            {MinuteStrInfo{QStringLiteral("10|10.1|10.2|100|%1+10.1|10.3|200|%2")
                               .arg(QLatin1String(first), QLatin1String(second))}}};
        feed.setTradingTime(s, sessions, 0);
    }
    StockChartFeed::ChartUpdate send(const char* stamp, double price, double qty)
    {
        quote(stock, QString::fromLatin1(stamp), price, qty);
        return feed.updateMinuteData(s, stock, QuoteStamp::toMillis(stock.quote().quoteTime, kZone));
    }
    const QList<MinuteInfo>& points() const { return s.minuteParamInfo->list; }

    StockChartFeed feed{kZone};
    StockInfo stock;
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
        {"US day: the session past Hong Kong's midnight is the bar's day", 6, false, 2,
         QStringLiteral("22:30-23:59|00:00-05:00"), {bar("20261211000000"), bar("20261214000000")},
         {{"20261214223100", 12, 30, 2, "20261214000000", 10, 12, 9.5, 12, 130},
          {"20261215045900", 9, 5, 2, "20261214000000", 10, 12, 9, 9, 135}}},
        {"US 1 min: past Hong Kong's midnight the bars run on", 1, false, 2, QStringLiteral("22:30-23:59|00:00-05:00"),
         {bar("20261214235800"), bar("20261214235900")},
         {{"20261215000010", 11, 5, 3, "20261215000100", 11, 11, 11, 11, 5}}},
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

// A day bar takes no price of a later trading day: the quote asks for the new day's bars and the
// bar keeps its figures. A market's trading day is its own: a United States session runs past Hong
// Kong's midnight (22:30 to 05:00, an hour earlier in New York's summer) and is one day, and the
// server stamps a past day's bar at the midnight of its date. Week and month bars share the day's
// period key but a later day is mostly of their own week or month, so they still take it.
TEST(StockChartFeedTest, ADayBarTakesNoQuoteOfALaterTradingDay)
{
    using R = StockChartFeed::ChartUpdate;
    struct Case {
        const char* name;
        int tab;
        bool isIndex;
        int type;
        const char* lastBar;  // the stamp of the last bar; an older one stands before it
        const char* stamp;
        R result;
    };
    const Case cases[] = {
        {"Hong Kong: Monday's quote", 6, false, 1, "20261211160000", "20261214093100", R::NextDay},
        {"Hong Kong: just after midnight, the other stamp form", 6, false, 1, "20261214160000",
         "2026-12-15 00:00:01.000", R::NextDay},
        {"Hong Kong: the bar's own day, late", 6, false, 1, "20261211160000", "20261211235959", R::Changed},
        {"an unreadable stamp", 6, false, 1, "20261211160000", "Monday", R::Unchanged},
        {"index day bars", 4, true, 1, "20261211160000", "20261214093100", R::NextDay},
        {"index week bars", 5, true, 1, "20261211160000", "20261214093100", R::Changed},
        {"index month bars", 6, true, 1, "20261211160000", "20261214093100", R::Changed},
        {"mainland: Monday's quote", 6, false, 3, "20261211150000", "20261214093100", R::NextDay},
        {"US: Friday's session before Hong Kong's midnight", 6, false, 2, "20261211000000", "20261211223500",
         R::Changed},
        {"US: Friday's session past Hong Kong's midnight", 6, false, 2, "20261211000000", "20261212003000",
         R::Changed},
        {"US: Friday's close on Saturday morning", 6, false, 2, "20261211000000", "20261212050000", R::Changed},
        {"US: Monday's open", 6, false, 2, "20261211000000", "20261214223000", R::NextDay},
        {"US: a bar stamped at its latest deal, past midnight", 6, false, 2, "20261215003000", "20261215045900",
         R::Changed},
        {"US: the evening of that bar's Hong Kong date", 6, false, 2, "20261215003000", "20261215223100",
         R::NextDay},
        {"US winter: Friday 6 March's close", 6, false, 2, "20260306000000", "20260307045900", R::Changed},
        {"US summer: Monday 9 March opens at 21:30", 6, false, 2, "20260306000000", "20260309213100",
         R::NextDay},
        {"US summer: Monday's session to 04:00 on Tuesday", 6, false, 2, "20260309000000", "20260310035900",
         R::Changed},
        {"US summer: Friday 30 October closes at 04:00 on Saturday", 6, false, 2, "20261030000000",
         "20261031035900", R::Changed},
        {"US winter: Monday 2 November opens at 22:30", 6, false, 2, "20261030000000", "20261102223000",
         R::NextDay},
    };
    for (const Case& c : cases) {
        StockChartFeed feed(kZone);
        const QString lastBar = QString::fromLatin1(c.lastBar);
        // Day bars take no session rule; the sessions are only there for the chart to build.
        const QString sessions = c.type == 2 ? QStringLiteral("22:30-23:59|00:00-05:00") : c.type == 3 ? kMainland : kHongKong;
        StockState s = kLineState(c.tab, c.isIndex, c.type, sessions, {bar("20260102000000"), bar(lastBar)}, feed);
        ASSERT_TRUE(feed.setKLineData(s, c.type)) << c.name;
        StockInfo stock = *s.stock;
        quote(stock, QString::fromLatin1(c.stamp), 12, 30);
        EXPECT_EQ(feed.updateKLineData(s, stock, QuoteStamp::toMillis(stock.quote().quoteTime, kZone)), c.result)
            << c.name;
        const bool merged = c.result == R::Changed;
        const QList<KLineInfo>& list = s.kLineParamInfo->list;
        ASSERT_EQ(list.size(), 2) << c.name;
        EXPECT_EQ(list.last().date, lastBar) << c.name;
        EXPECT_DOUBLE_EQ(list.last().close, merged ? 12 : 10) << c.name;
        EXPECT_DOUBLE_EQ(list.last().high, merged ? 12 : 10.5) << c.name;
        EXPECT_EQ(list.last().volume, merged ? 130 : 100) << c.name;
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
    // A late quote of an earlier minute joins the last point without moving it back in time.
    const qint64 lastTime = m.points().last().time;
    EXPECT_EQ(m.send("20261214103050", 10.4, 10), R::Changed);
    ASSERT_EQ(m.points().size(), 3);
    EXPECT_EQ(m.points().last().time, lastTime);
    EXPECT_EQ(m.send("20261214103150", 10.6, 0), R::Changed);

    // Before the first session of the same day: nothing.
    EXPECT_EQ(m.send("20261214080000", 9, 1), R::Unchanged);
    // Any time of a later trading day, in either form, also just after midnight.
    EXPECT_EQ(m.send("20261215000001", 9, 1), R::NextDay);
    EXPECT_EQ(m.send("2026-12-15 09:31:00.000", 9, 1), R::NextDay);
    // An unreadable stamp changes nothing.
    EXPECT_EQ(m.send("tomorrow", 9, 1), R::Unchanged);
    EXPECT_EQ(m.points().size(), 3);
    EXPECT_DOUBLE_EQ(m.points().last().price, 10.6);
}

// A United States session runs past Hong Kong's midnight and is one trading day, New York's: its
// points after midnight join the evening's, and the next evening's session, on the same Hong Kong
// date as the morning's close, starts a new day. New York's summer moves the session an hour.
TEST(StockChartFeedTest, AUnitedStatesSessionIsOneDayOnTheMinuteChart)
{
    using R = StockChartFeed::ChartUpdate;
    struct Step {
        const char* stamp;
        R result;
        qsizetype size;  // points after the quote
        const char* lastDate;
    };
    struct Case {
        const char* name;
        QString sessions;
        const char* first;
        const char* second;
        std::vector<Step> steps;
    };
    const QString winter = QStringLiteral("22:30-23:59|00:00-05:00");
    const QString summer = QStringLiteral("21:30-23:59|00:00-04:00");
    const Case cases[] = {
        {"Monday 14 December, winter", winter, "20261214235800", "20261214235900",
         {{"20261215000010", R::Changed, 3, "20261215000100"},
          {"20261215045930", R::Changed, 4, "20261215050000"},
          {"20261215051000", R::Changed, 4, "20261215050000"},  // after the close: the last point
          {"20261215213000", R::NextDay, 4, "20261215050000"},  // New York's Tuesday morning
          {"20261215223100", R::NextDay, 4, "20261215050000"}}},
        {"Friday 6 March, winter, then Monday 9 March, summer", winter, "20260307045900", "20260307050000",
         {{"20260307050500", R::Changed, 2, "20260307050000"},
          {"20260309213100", R::NextDay, 2, "20260307050000"}}},
        {"Monday 9 March, summer", summer, "20260310035800", "20260310035900",
         {{"20260310035930", R::Changed, 3, "20260310040000"},
          {"20260310213100", R::NextDay, 3, "20260310040000"}}},
    };
    for (const Case& c : cases) {
        MinuteChart m(2, c.sessions, c.first, c.second);
        ASSERT_TRUE(m.feed.setMinuteDate(m.s)) << c.name;
        for (const Step& step : c.steps) {
            EXPECT_EQ(m.send(step.stamp, 11, 5), step.result) << c.name << " " << step.stamp;
            ASSERT_EQ(m.points().size(), step.size) << c.name << " " << step.stamp;
            EXPECT_EQ(m.points().last().date, QString::fromLatin1(step.lastDate)) << c.name << " " << step.stamp;
        }
    }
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

// The session text is the market clock's, whatever the computer's zone: the session that holds its
// time, none between sessions, after the close and over the market's own weekend (a United States
// session past Hong Kong's midnight on a Saturday is still New York's Friday).
TEST(StockChartFeedTest, TheSessionTextFollowsTheClockAndIsEmptyWhileClosed)
{
    const auto hk = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute), kZone).toMSecsSinceEpoch();
    };
    struct Step {
        int type;
        qint64 now;
        const char* session;
    };
    const QString us = QStringLiteral("22:30-23:59|00:00-05:00");
    const Step steps[] = {
        {1, hk(14, 13, 5), "13:00-16:00"},   // Monday afternoon
        {1, hk(14, 16, 5), ""},              // after the close
        {1, hk(19, 10, 30), ""},             // Saturday
        {1, hk(21, 9, 15), ""},              // Monday before the open
        {1, hk(21, 9, 30), "09:30-12:00"},
        {2, hk(18, 23, 0), "22:30-23:59"},   // Friday evening
        {2, hk(19, 0, 30), "00:00-05:00"},   // Saturday in Hong Kong, Friday in New York
        {2, hk(19, 22, 30), ""},             // Saturday in New York
        {2, hk(21, 0, 30), ""},              // Monday in Hong Kong, Sunday in New York
    };
    for (const Step& step : steps) {
        StockChartFeed feed;
        StockState s;
        feed.setTradingTime(s, step.type == 1 ? kHongKong : us, hk(14, 10, 0), step.type);
        feed.followSession(s, step.now, step.type);
        EXPECT_EQ(s.currentSession, QString::fromLatin1(step.session)) << step.type << " " << step.now;
        // The sessions' load reads the same.
        feed.setTradingTime(s, step.type == 1 ? kHongKong : us, step.now, step.type);
        EXPECT_EQ(s.currentSession, QString::fromLatin1(step.session)) << step.type << " " << step.now;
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
        StockQuoteMerge::apply(s, q, feed, start.date(), start.addSecs(i).toMSecsSinceEpoch());
    }
    ASSERT_EQ(s.detailList.size(), StockState::kMaxDetailRows);
    EXPECT_EQ(s.detailAdded, 10000u);
    EXPECT_EQ(s.detailList.first().time, start.addSecs(9999).toString(QStringLiteral("yyyyMMddHHmmss")));
    EXPECT_DOUBLE_EQ(s.detailList.first().tickQty, 100 + 9999);
    EXPECT_EQ(s.detailList.last().time, start.addSecs(9500).toString(QStringLiteral("yyyyMMddHHmmss")));

    // A quote without a deal moves the figures and adds no row.
    q.set_qlastqty(0);
    q.set_qlastprice(321);
    StockQuoteMerge::apply(s, q, feed, start.date(), start.addSecs(9999).toMSecsSinceEpoch());
    EXPECT_DOUBLE_EQ(s.stock->lastPrice, 321);
    EXPECT_EQ(s.detailAdded, 10000u);
}

// Which quotes join a stock's figures, ticks and chart is the market clock's trading day's
// business, never a stamp's: here a United States stock, whose session past Hong Kong's midnight
// is one day, New York's. Late, older, far-ahead and other days' stamps are refused; the day
// turns with the clock alone, and the tick list with it.
TEST(StockQuoteDayTest, TheClocksTradingDayDecidesWhichQuotesJoin)
{
    HeldMarketClock held(QDate(2026, 12, 14), QTime(23, 30));
    StockInfo us = stockOf(2);
    StockQuoteDay day;
    day.start(us);
    ASSERT_EQ(day.day(), QDate(2026, 12, 14));
    struct Step {
        const char* clock;  // Hong Kong time the clock is moved on to first; "" to leave it
        const char* stamp;
        bool taken;
        QDate shown;
    };
    const QDate monday(2026, 12, 14);
    const QDate tuesday(2026, 12, 15);
    const Step steps[] = {
        {"", "20261214233000", true, monday},
        {"", "20261214232959", false, monday},           // older than the one shown
        {"", "20261214173000", false, monday},           // a late one of the hour before
        {"20261215003000", "20261215003000", true, monday},  // past Hong Kong's midnight: still Monday
        {"", "20261211155959", false, monday},           // the Friday before
        {"", "20261216003000", false, monday},           // a day ahead
        {"", "20991215003000", false, monday},
        {"", "20261215003400", true, monday},            // a little ahead of the clock
        {"", "20261215004000", false, monday},           // far ahead of it
        {"", "20261215003100", false, monday},           // older than the one shown
        {"", "not a time", true, monday},                // its figures show; it moves no chart
        {"20261215223500", "20261215223500", true, tuesday},  // New York's Tuesday opens
        {"", "20261215045900", false, tuesday},          // Monday's close, late
    };
    for (const Step& step : steps) {
        if (*step.clock)
            held.advance(at(QLatin1String(step.clock)) - MarketClock::nowMillis());
        day.follow();
        const QString stamp = QString::fromLatin1(step.stamp);
        EXPECT_EQ(day.take(QuoteStamp::toMillis(stamp, kZone)), step.taken) << step.stamp;
        EXPECT_EQ(day.day(), step.shown) << step.stamp;
    }
    // Once a day shown, a server still serving the day before is asked again.
    EXPECT_TRUE(day.startsDataReload());
    EXPECT_FALSE(day.startsDataReload());

    // Until Hong Kong opens, its page still shows the day before's close, and takes that day's.
    held.advance(at(QStringLiteral("20261216080000")) - MarketClock::nowMillis());
    StockQuoteDay hkDay;
    hkDay.start(stockOf(1));
    ASSERT_EQ(hkDay.day(), QDate(2026, 12, 16));
    EXPECT_TRUE(hkDay.take(at(QStringLiteral("20261215160800"))));
    EXPECT_EQ(hkDay.takenDay(), tuesday);
    EXPECT_FALSE(hkDay.startsDataReload());
    EXPECT_FALSE(hkDay.take(at(QStringLiteral("20261214155959"))));
    held.advance(at(QStringLiteral("20261216093100")) - MarketClock::nowMillis());
    EXPECT_FALSE(hkDay.take(at(QStringLiteral("20261215160900"))));
    EXPECT_TRUE(hkDay.take(at(QStringLiteral("20261216093100"))));
    EXPECT_EQ(hkDay.takenDay(), QDate(2026, 12, 16));
    EXPECT_TRUE(hkDay.startsDataReload());

    // The tick list holds the day it is given, and empties when that day turns.
    StockChartFeed feed(kZone);
    StockState s;
    s.stock = us;
    HqMsg::YsHqInfo q;
    q.set_contractno1("00700_XHKG");
    q.set_qlastprice(20);
    for (const auto& [shown, qty, changed, rows] :
         {std::tuple{monday, 1.0, true, 1}, {monday, 2.0, true, 2}, {monday, 0.0, false, 2}, {tuesday, 0.0, true, 0},
          {tuesday, 3.0, true, 1}}) {
        q.set_qlastqty(qty);
        EXPECT_EQ(StockQuoteMerge::apply(s, q, feed, shown, std::nullopt).detailChanged, changed) << qty;
        EXPECT_EQ(s.detailList.size(), rows) << qty;
    }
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
