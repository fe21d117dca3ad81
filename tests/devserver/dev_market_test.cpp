// The devserver's market as the screens meet it: one price history per instrument that every
// quote route reads, stamped in its market's sessions; Trigger orders and slices that fill into
// the positions; messages in the request's language; and faults, held replies and broken lists
// on any route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

#include "dev_accounts.h"
#include "dev_server.h"
#include "live_prices.h"
#include "seed_account.h"
#include "seed_quotes.h"
#include "seed_trade.h"
#include "trade_server.h"
#include "dev_rest_fixture.h"
#include "services/bean/order_rule_models.h"

namespace {
namespace dev_market_test {

const QString kStamp = QStringLiteral("yyyyMMddHHmmss");

// A Monday of the past, so every case's clock is a plain weekday or weekend of one week.
QDateTime monday(int hour, int minute, int addDays = 0)
{
    return SeedQuotes::brokerTime(QDate(2026, 12, 7).addDays(addDays), QTime(hour, minute));
}

// A stamp of the servers: a time on the broker's clock.
QDateTime stamped(const QString& text)
{
    const QDateTime t = QDateTime::fromString(text, kStamp);
    return SeedQuotes::brokerTime(t.date(), t.time());
}

bool onStep(double price, int type)
{
    const double step = MinChangeModel::getMinChangeResult(price, SeedQuotes::priceBands(type)).value_or(0);
    return step > 0 && MinChangeModel::isOnStep(price, step);
}

bool inSessions(const QDateTime& t, int type, QDate day)
{
    const QList<SeedQuotes::Session> sessions = SeedQuotes::sessionsOn(type, day);
    return std::any_of(sessions.cbegin(), sessions.cend(), [&](const SeedQuotes::Session& s) { return t >= s.first && t <= s.last; });
}

// A listed stock of `type` that `account` does not hold.
QJsonObject unheld(const SeedTradeAccount& account, const SeedQuotes::Universe& universe, int type)
{
    const QJsonArray held = account.positions();
    for (const QJsonObject& s : universe.stocks) {
        const bool seeded = std::any_of(held.begin(), held.end(), [&](const QJsonValue& p) {
            return p.toObject().value(QStringLiteral("innerCode")) == s.value(QStringLiteral("innerCode"));
        });
        if (!seeded && s.value(QStringLiteral("type")).toInt() == type && s.value(QStringLiteral("state")).toInt() == 1)
            return s;
    }
    return {};
}

bool hasChinese(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

class DevMarket : public DevRest {
protected:
    void SetUp() override
    {
        DevRest::SetUp();
        server->setUniverseSize(120);
    }

    // The universe's first Hong Kong instrument.
    QString hongKongCode() const
    {
        for (const QJsonObject& s : SeedQuotes::universe(server->universeSize()).stocks)
            if (s.value(QStringLiteral("type")).toInt() == 1)
                return s.value(QStringLiteral("innerCode")).toString();
        return {};
    }

    // Stops the market's clock at `at`.
    void hold(const QDateTime& at) { server->livePrices().setClock([at] { return at; }); }

    // The minute records, each split into its fields (the first without its leading previous close).
    QList<QStringList> minutes(const QString& code, double* preClose)
    {
        const QString series = quote(QStringLiteral("HqQueryApi/GetCurrentFenShi"), QUrlQuery{{QStringLiteral("contractNo"), code}})
                                   .value(QStringLiteral("data"))
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value(QStringLiteral("strkline"))
                                   .toString();
        QList<QStringList> out;
        for (const QString& record : series.split(QLatin1Char('+'))) {
            QStringList fields = record.split(QLatin1Char('|'));
            if (out.isEmpty())
                *preClose = fields.takeFirst().toDouble();
            out.append(fields);
        }
        return out;
    }

    // Bars newest first: close, high, 0, low, open, volume, time.
    QList<QStringList> bars(const QString& code, int klineType, int limit)
    {
        QList<QStringList> out;
        const QJsonArray data = quote(QStringLiteral("HqQueryApi/GetCurrentKline"),
                                      QUrlQuery{{QStringLiteral("contractNo"), code},
                                                {QStringLiteral("klineType"), QString::number(klineType)},
                                                {QStringLiteral("limit"), QString::number(limit)}})
                                    .value(QStringLiteral("data"))
                                    .toArray();
        for (const QJsonValue& v : data)
            out.append(v.toObject().value(QStringLiteral("strkline")).toString().split(QLatin1Char('|')));
        return out;
    }
};

TEST_F(DevMarket, EveryQuoteRouteReadsOneHistoryStampedInTheSessions)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    const auto first = [&](int type) {
        return *std::find_if(universe.stocks.cbegin(), universe.stocks.cend(), [type](const QJsonObject& s) {
            return s.value(QStringLiteral("type")).toInt() == type && s.value(QStringLiteral("state")).toInt() == 1;
        });
    };
    struct Case {
        const char* what;
        QDateTime now;
        int type;
        QDateTime lastMinute;  // the newest minute record; the stamp of the snapshot's time too
        bool trading;
    };
    const Case cases[] = {
        {"Hong Kong in its morning", monday(10, 30, 1), 1, monday(10, 30, 1), true},
        {"Hong Kong at lunch", monday(12, 40, 1), 1, monday(12, 0, 1), false},
        {"Hong Kong before its open: the day before", monday(8, 0, 1), 1, monday(16, 0), false},
        {"mainland on a Saturday: Friday", monday(11, 0, 5), 3, monday(15, 0, 4), false},
        {"mainland on a Monday morning: Friday", monday(9, 0), 3, monday(15, 0, -3), false},
        {"US after midnight: the evening before", monday(1, 15, 2), 2, monday(1, 15, 2), true},
        {"US in the day: last night's close, 16:00 in New York", monday(14, 0, 2), 2, monday(5, 0, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->livePrices().setClock([now = c.now] { return now; });
        const QJsonObject stock = first(c.type);
        const QString code = stock.value(QStringLiteral("innerCode")).toString();

        // The walk moves on a little, as the feed would.
        for (int i = 0; i < 5; ++i)
            server->livePrices().nextQuote(code);
        const HqMsg::YsHqInfo fed = server->livePrices().nextQuote(code);
        EXPECT_EQ(QString::fromStdString(fed.tapidtstamp()), c.lastMinute.toString(kStamp));
        EXPECT_EQ(server->livePrices().isTrading(code), c.trading);

        const QJsonObject tick = tickOf(code);
        const double last = tick.value(QStringLiteral("QLastPrice")).toDouble();
        EXPECT_DOUBLE_EQ(last, fed.qlastprice());
        EXPECT_EQ(tick.value(QStringLiteral("TAPIDTSTAMP")).toString(), c.lastMinute.toString(kStamp));
        EXPECT_TRUE(onStep(last, c.type)) << last;
        for (const char* side : {"QBidPrice", "QAskPrice"})
            for (const QJsonValue& level : tick.value(QLatin1String(side)).toArray())
                EXPECT_TRUE(onStep(level.toDouble(), c.type)) << side << " " << level.toDouble();

        double preClose = 0;
        const QList<QStringList> series = minutes(code, &preClose);
        ASSERT_FALSE(series.isEmpty());
        EXPECT_DOUBLE_EQ(preClose, tick.value(QStringLiteral("QPreClosingPrice")).toDouble());
        EXPECT_DOUBLE_EQ(series.last().at(1).toDouble(), last);
        EXPECT_EQ(series.last().at(3), c.lastMinute.toString(kStamp));
        const QDate day = SeedQuotes::tradingDay(c.type, c.now);
        double high = 0, low = 1e12;
        qint64 volume = 0;
        for (const QStringList& m : series) {
            const QDateTime t = stamped(m.at(3));
            ASSERT_TRUE(inSessions(t, c.type, day)) << m.at(3).toStdString();
            ASSERT_LE(t, c.now);
            ASSERT_TRUE(onStep(m.at(1).toDouble(), c.type)) << m.at(1).toStdString();
            high = std::max(high, m.at(1).toDouble());
            low = std::min(low, m.at(1).toDouble());
            volume += m.at(2).toLongLong();
        }
        // The snapshot's day is the minutes' day (whose records carry each minute's last price, so
        // the day's range may reach past them).
        EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QOpeningPrice")).toDouble(), series.first().at(1).toDouble());
        EXPECT_GE(tick.value(QStringLiteral("QHighPrice")).toDouble(), high);
        EXPECT_LE(tick.value(QStringLiteral("QLowPrice")).toDouble(), low);
        EXPECT_EQ(static_cast<qint64>(tick.value(QStringLiteral("QTotalQty")).toDouble()), volume);

        // Every chart ends at the last price, on the steps, and nothing lies ahead of the clock.
        // The chart tabs' minute bars (1, 5, 30 and 60 minutes) lie in the sessions, a period
        // apart within one session; days, weeks and months are stamped at midnight.
        for (const int klineType : {1, 5, 30, 60, 24, 168, 720}) {
            SCOPED_TRACE(klineType);
            const int barMinutes = QList<int>{1, 5, 30, 60}.contains(klineType) ? klineType : 0;
            const QList<QStringList> k = bars(code, klineType, 120);
            ASSERT_EQ(k.size(), 120);
            EXPECT_DOUBLE_EQ(k.first().at(0).toDouble(), last);
            QDateTime newer = c.now.addSecs(1);
            for (const QStringList& b : k) {
                const QDateTime t = stamped(b.at(6));
                // The bar in progress may carry a deal time that is the end of the bar before it.
                if (&b == &k.at(1))
                    ASSERT_LE(t, newer) << b.join('|').toStdString();
                else
                    ASSERT_LT(t, newer) << b.join('|').toStdString();
                newer = t;
                for (const int field : {0, 1, 3, 4})
                    ASSERT_TRUE(onStep(b.at(field).toDouble(), c.type)) << b.join('|').toStdString();
                ASSERT_LE(b.at(3).toDouble(), std::min(b.at(0).toDouble(), b.at(4).toDouble()));
                ASSERT_GE(b.at(1).toDouble(), std::max(b.at(0).toDouble(), b.at(4).toDouble()));
                if (barMinutes > 0) {
                    ASSERT_TRUE(inSessions(t, c.type, SeedQuotes::tradingDay(c.type, t))) << b.at(6).toStdString();
                } else {
                    ASSERT_EQ(t.time(), QTime(0, 0)) << b.at(6).toStdString();
                }
            }
            if (barMinutes > 0) {
                // Bars of one session lie one period apart (but for a session's last, which ends
                // with it: half of Hong Kong's hours), and no gap is longer than a weekend (a
                // month's bars would be a month apart).
                int onePeriod = 0;
                for (qsizetype i = 1; i < k.size(); ++i) {
                    const qint64 gap = stamped(k.at(i).at(6)).secsTo(stamped(k.at(i - 1).at(6)));
                    onePeriod += gap == barMinutes * 60;
                    ASSERT_LE(gap, 4 * 86400) << k.at(i).at(6).toStdString();
                }
                EXPECT_GT(onePeriod, k.size() / 3);
            }
        }
        // The day before closed at the previous close.
        EXPECT_DOUBLE_EQ(bars(code, 24, 2).at(1).at(0).toDouble(), preClose);
    }
}

// Bars and minute points are stamped at the end of their period (a session's last period ends
// with the session); the one in progress at the time of its latest deal, which the charts move
// to its period's end. Stamps newest first, as hhmmss.
TEST_F(DevMarket, ChartsStampEachPeriodAtItsEnd)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    const QString code = std::find_if(universe.stocks.cbegin(), universe.stocks.cend(), [](const QJsonObject& s) {
                             return s.value(QStringLiteral("type")).toInt() == 1 && s.value(QStringLiteral("state")).toInt() == 1;
                         })->value(QStringLiteral("innerCode")).toString();
    struct Case {
        const char* what;
        QDateTime now;
        int klineType;  // 0: the minute series
        QStringList newest;
    };
    const Case cases[] = {
        {"5 minutes during a period", monday(10, 32, 1).addSecs(41), 5, {"103241", "103000", "102500"}},
        {"5 minutes as a period begins", monday(10, 35, 1), 5, {"103500", "103500", "103000"}},
        {"5 minutes at lunch", monday(12, 40, 1), 5, {"120000", "115500", "115000"}},
        {"1 minute in the first minute: the day before ends at 16:00", monday(9, 30, 1).addSecs(20), 1, {"093020", "160000", "155900"}},
        {"60 minutes, a deal on a whole minute: a second earlier", monday(10, 10, 1), 60, {"100959", "160000", "150000"}},
        {"60 minutes at lunch", monday(12, 40, 1), 60, {"120000", "113000", "103000"}},
        {"minutes during a minute", monday(10, 32, 1).addSecs(41), 0, {"103241", "103200", "103100"}},
        {"minutes in a session's first minute: its end", monday(13, 0, 1).addSecs(20), 0, {"130100", "120000", "115900"}},
        {"minutes at lunch: the session's last two minutes end together", monday(12, 40, 1), 0, {"120000", "115900", "115800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->livePrices().setClock([now = c.now] { return now; });
        QStringList stamps;
        if (c.klineType > 0) {
            for (const QStringList& b : bars(code, c.klineType, 3))
                stamps.append(b.at(6).right(6));
        } else {
            double preClose = 0;
            const QList<QStringList> series = minutes(code, &preClose);
            EXPECT_EQ(series.first().at(3).right(6), QStringLiteral("093100"));
            for (qsizetype i = series.size() - 1; i >= 0 && stamps.size() < 3; --i)
                stamps.append(series.at(i).at(3).right(6));
        }
        EXPECT_EQ(stamps, c.newest);
    }
}

TEST_F(DevMarket, PositionsAndTheUniverseListSitOnTheSameSteppedPrices)
{
    token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
    for (const QJsonValue& v : rest(QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding")).value(QStringLiteral("data")).toArray()) {
        const QJsonObject p = v.toObject();
        const QString code = p.value(QStringLiteral("innerCode")).toString();
        const QJsonObject tick = tickOf(code);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("currentPrice")).toDouble(), tick.value(QStringLiteral("QLastPrice")).toDouble())
            << code.toStdString();
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("lastprice")).toDouble(), tick.value(QStringLiteral("QPreClosingPrice")).toDouble())
            << code.toStdString();
    }
    for (const QJsonObject& s : SeedQuotes::universe(server->universeSize()).stocks) {
        const int type = s.value(QStringLiteral("type")).toInt();
        EXPECT_TRUE(onStep(s.value(QStringLiteral("lastPrice")).toDouble(), type)) << s.value(QStringLiteral("code")).toString().toStdString();
        EXPECT_TRUE(onStep(s.value(QStringLiteral("closePrice")).toDouble(), type));
    }
}

TEST_F(DevMarket, ATriggerOrderWaitsForItsPriceAndItsFillsMoveThePositions)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    LivePrices prices(universe, 5);
    // A Monday morning: the mainland's market is open, whatever the hour of the run.
    prices.setClock([] { return monday(10, 30); });
    const QDateTime now = monday(10, 30);
    SeedTradeAccount account(universe, now, &prices);
    const QJsonObject stock = unheld(account, universe, 3);
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    ASSERT_TRUE(prices.setPrice(code, 20.00));
    const auto place = [&](const QString& trigger, const QString& triggerPrice) {
        QString why;
        const qint64 id = account.placeAlgo(
            QJsonObject{{"algoType", 3}, {"name", QString::number(stock.value(QStringLiteral("id")).toInteger())},
                        {"startTime", now.toString("yyyy-MM-dd HH:mm")}, {"endTime", now.addSecs(600).toString("yyyy-MM-dd HH:mm")},
                        {"priceType", 2}, {"num", "3000"}, {"tradeType", 1}, {"trigger", trigger}, {"triggerPrice", triggerPrice}},
            now, &why);
        EXPECT_GT(id, 0) << why.toStdString();
        return id;
    };
    const auto row = [&](qint64 id, const QDateTime& at) {
        for (const QJsonValue& v : account.algoOrders(0, at))
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
        return QJsonObject();
    };
    const auto held = [&] {
        for (const QJsonValue& v : account.positions())
            if (v.toObject().value(QStringLiteral("innerCode")).toString() == code)
                return v.toObject().value(QStringLiteral("holdCount")).toInteger();
        return qint64{0};
    };
    const auto cash = [&] { return account.assets().at(0).toObject().value(QStringLiteral("realcash")).toDouble(); };

    const qint64 waiting = place(QStringLiteral(">="), QStringLiteral("20.50"));
    const qint64 never = place(QStringLiteral("<"), QStringLiteral("15"));
    // Below its trigger the order waits: no child order, nothing filled.
    EXPECT_EQ(row(waiting, now.addSecs(120)).value(QStringLiteral("status")).toString(), QStringLiteral("1"));
    EXPECT_EQ(account.orders(1, {}, {}, {}, row(waiting, now).value(QStringLiteral("uid")).toInteger()).size(), 0);
    EXPECT_EQ(held(), 0);

    // The walk reaches it: the order runs over the rest of its window, and each filled slice
    // moves the position, the cash and the order's filled share alike.
    const double cashBefore = cash();
    ASSERT_TRUE(prices.setPrice(code, 20.50));
    EXPECT_EQ(row(waiting, now.addSecs(180)).value(QStringLiteral("status")).toString(), QStringLiteral("2"));
    const QJsonObject done = row(waiting, now.addSecs(700));
    EXPECT_EQ(done.value(QStringLiteral("status")).toString(), QStringLiteral("3"));
    EXPECT_EQ(done.value(QStringLiteral("cengJiaoRate")).toString(), QStringLiteral("100%"));
    qint64 dealt = 0;
    for (const QJsonValue& o : account.orders(1, {}, {}, {}, done.value(QStringLiteral("uid")).toInteger())) {
        dealt += o.toObject().value(QStringLiteral("dealAmount")).toInteger();
        EXPECT_DOUBLE_EQ(o.toObject().value(QStringLiteral("avgPrice")).toDouble(), 20.51);
    }
    EXPECT_EQ(dealt, 3000);
    EXPECT_EQ(held(), 3000);
    // A market order meets the first opposite level: the ask one step above (above); each slice
    // of 1,000 pays the smallest commission, 18, out of the principal (the position holds the value).
    EXPECT_NEAR(cashBefore - cash(), 3 * 18 * 1.085, 0.01);

    // A window that ends before its price comes ends the order untriggered.
    const QJsonObject ended = row(never, now.addSecs(700));
    EXPECT_EQ(ended.value(QStringLiteral("status")).toString(), QStringLiteral("4"));
    EXPECT_EQ(ended.value(QStringLiteral("mark")).toString(), QStringLiteral("未触发"));
    EXPECT_EQ(account.orders(1, {}, {}, {}, ended.value(QStringLiteral("uid")).toInteger()).size(), 0);
}

// An algorithmic order deals only within its window and its market's sessions, in the child
// orders the monitor lists and in the deals the client is told of alike: its slices are due at
// even steps of the time the market trades within the window, never in the lunch break; a slice
// deals as it is sent when its limit allows the price, and what has not dealt when the window ends
// is ended with the order ("4"). TWAP, VWAP and Trigger orders share the path. Each order of five
// slices of the same whole lots (5,000 or 6,000 shares) is posted at 11:58 and looked at as the clock jumps (by default to 12:01, 13:05, 16:10 and the
// next Monday); the window 11:59-13:30 trades 31 minutes, its slices due at 11:59:00, 13:05:12,
// 13:11:24, 13:17:36 and 13:23:48.
TEST_F(DevMarket, AnAlgorithmicOrderDealsOnlyInItsWindowAndTheSessions)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    const QJsonObject stock = unheld(SeedTradeAccount(universe, monday(11, 58)), universe, 1);
    const QString code = stock.value(QStringLiteral("innerCode")).toString();
    ASSERT_FALSE(code.isEmpty());
    const qint64 lot = SeedTradeAccount(universe, monday(11, 58)).rules(stock.value(QStringLiteral("id")).toInteger())
                           .value(QStringLiteral("handsnum")).toInteger();
    ASSERT_GT(lot, 0);
    const QString num = QString::number(lot * 5 * ((1000 + lot - 1) / lot));
    const QList<QDateTime> looks{monday(12, 1), monday(13, 5), monday(16, 10), monday(9, 35, 7)};
    const QList<QDateTime> afterJump{monday(13, 5), monday(16, 10)};
    const auto at = [](int hour, int minute, int second) { return monday(hour, minute).addSecs(second); };
    struct Case {
        const char* name;
        int algoType;
        int priceType;
        QString price;
        QString trigger;  // ">=" 5.00, which the price meets
        QDateTime start;
        QDateTime end;
        QList<QDateTime> looks;
        QStringList shown;  // "status ordered dealt" at each look
        QList<QDateTime> deals;
        QString mark;  // once the window is over
    };
    const QList<QDateTime> twapDeals{at(11, 59, 0), at(13, 5, 12), at(13, 11, 24), at(13, 17, 36), at(13, 23, 48)};
    // The afternoon of a window from the break to 13:30: 30 minutes, a slice every six.
    const QList<QDateTime> afternoonDeals{at(13, 0, 0), at(13, 6, 0), at(13, 12, 0), at(13, 18, 0), at(13, 24, 0)};
    // The last minute of the morning: a slice every 12 seconds.
    const QList<QDateTime> lastMinuteDeals{at(11, 59, 0), at(11, 59, 12), at(11, 59, 24), at(11, 59, 36), at(11, 59, 48)};
    const QStringList dealtTwice{"2 20% 20%", "2 20% 20%", "3 100% 100%", "3 100% 100%"};
    const QStringList afternoon{"2 0% 0%", "2 20% 20%", "3 100% 100%", "3 100% 100%"};
    const QStringList nothing{"1 0% 0%", "4 0% 0%", "4 0% 0%", "4 0% 0%"};
    const QDateTime from = monday(11, 59), to = monday(13, 30);
    const Case cases[] = {
        {"TWAP at the market", 1, 2, "1", {}, from, to, looks, dealtTwice, twapDeals, {}},
        {"VWAP at the market", 2, 2, "1", {}, from, to, looks, dealtTwice, twapDeals, {}},
        // A limit above the ask (5.01): marketable, it deals at the ask when sent.
        {"TWAP within its limit", 1, 1, "5.10", {}, from, to, looks, dealtTwice, twapDeals, {}},
        // A limit below the ask rests, and is cancelled once the window is over.
        {"TWAP kept out by its limit", 1, 1, "4.90", {}, from, to, looks, {"2 20% 0%", "2 20% 0%", "4 100% 0%", "4 100% 0%"}, {}, "执行时间结束"},
        // Met at 12:01, in the break: it slices 12:01-13:30, whose trading time is the afternoon's.
        {"Trigger met in the break", 3, 1, "5.10", ">=", from, to, looks, afternoon, afternoonDeals, {}},
        {"TWAP starting in the break", 1, 2, "1", {}, monday(12, 10), to, looks, {"1 0% 0%", "2 20% 20%", "3 100% 100%", "3 100% 100%"},
         afternoonDeals, {}},
        {"TWAP ending in the break", 1, 2, "1", {}, from, monday(12, 20), looks, {"2 100% 100%", "3 100% 100%", "3 100% 100%", "3 100% 100%"},
         lastMinuteDeals, {}},
        {"TWAP within the break", 1, 2, "1", {}, monday(12, 5), monday(12, 55), looks, nothing, {}, "执行时间结束"},
        {"Trigger met when the window has no trading left", 3, 2, "1", ">=", from, monday(12, 20), looks,
         {"2 0% 0%", "4 0% 0%", "4 0% 0%", "4 0% 0%"}, {}, "执行时间结束"},
        // The clock jumps over the window's end: the slices due in it are sent and deal at their
        // moments, and a trigger looked at only after the end never was.
        {"TWAP the clock jumps over", 1, 2, "1", {}, from, monday(12, 20), afterJump, {"3 100% 100%", "3 100% 100%"}, lastMinuteDeals, {}},
        {"Trigger the clock jumps over", 3, 2, "1", ">=", from, monday(12, 20), afterJump, {"4 0% 0%", "4 0% 0%"}, {}, "未触发"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LivePrices prices(universe, 5);
        QDateTime clock = monday(11, 58);
        prices.setClock([&clock] { return clock; });
        SeedTradeAccount account(universe, clock, &prices);
        QList<QJsonObject> told;
        account.setDealSink([&](const QJsonObject& deal) {
            if (deal.value("innerCode").toString() == code)
                told.append(deal);
        });
        ASSERT_TRUE(prices.setPrice(code, 5.00));
        QJsonObject body{{"algoType", c.algoType}, {"name", QString::number(stock.value(QStringLiteral("id")).toInteger())},
                         {"startTime", c.start.toString("yyyy-MM-dd HH:mm")}, {"endTime", c.end.toString("yyyy-MM-dd HH:mm")},
                         {"priceType", c.priceType}, {"price", c.price}, {"num", num}, {"tradeType", 1}};
        if (!c.trigger.isEmpty()) {
            body.insert("trigger", c.trigger);
            body.insert("triggerPrice", "5.00");
        }
        QString why;
        const qint64 id = account.placeAlgo(body, clock, &why);
        ASSERT_GT(id, 0) << why.toStdString();
        QJsonObject row;
        QStringList shown;
        QJsonArray children;  // the day's child orders as the monitor lists them at the day's last look
        for (const QDateTime& look : c.looks) {
            clock = look;
            for (const QJsonValue& v : account.algoOrders(0, clock))
                if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                    row = v.toObject();
            shown.append(QStringList{row.value("status").toString(), row.value("weiTuoRate").toString(), row.value("cengJiaoRate").toString()}.join(' '));
            if (look.date() == monday(0, 0).date())
                children = account.orders(1, {}, {}, {}, row.value("uid").toInteger());
        }
        EXPECT_EQ(shown.join(", ").toStdString(), c.shown.join(", ").toStdString());
        EXPECT_EQ(row.value("mark").toString(), c.mark);
        // A stop that comes once the order has ended leaves it as it ended.
        EXPECT_TRUE(account.stopAlgo(id, 2));
        EXPECT_EQ(account.algoOrders(0, clock).last().toObject(), row);
        QList<QDateTime> listed;
        for (const QJsonValue& v : std::as_const(children)) {
            const QJsonObject o = v.toObject();
            EXPECT_EQ(o.value("status").toString(), c.deals.isEmpty() ? QStringLiteral("8") : QStringLiteral("7"));
            if (o.value("dealAmount").toInteger() > 0)
                listed.append(QDateTime::fromString(o.value("dModifyTime").toString(), "yyyy-MM-dd HH:mm:ss"));
        }
        std::sort(listed.begin(), listed.end());
        QList<QDateTime> dealt;
        for (const QJsonObject& d : told) {
            dealt.append(QDateTime::fromString(d.value("tradeTime").toString(), "yyyy-MM-dd HH:mm:ss"));
            EXPECT_DOUBLE_EQ(d.value("tradePrice").toDouble(), 5.01);
        }
        const auto local = [](const QList<QDateTime>& times) {
            QStringList out;
            for (const QDateTime& t : times)
                out.append(t.toString("MM-dd HH:mm:ss"));
            return out.join(", ").toStdString();
        };
        // The deals the client is told of, as the monitor lists them.
        EXPECT_EQ(local(listed), local(c.deals));
        EXPECT_EQ(local(dealt), local(c.deals));
    }
}

// What the feed published stays: the close of a session stands however the clock moves on that
// day, and the next trading day opens from it, in the snapshot, the minute chart, the day chart and
// the feed's own quotes alike.
// Whatever the hour the server starts at (before the open, at lunch, on a weekend, after
// midnight, in the US evening), every order and deal of the seed was made while its market traded
// and by then: today's orders and the deals they give, the history of fourteen weekdays, the
// algorithmic orders with their windows and slices, and the account's older deals. An order that
// would fall before the day's first session is an earlier day's.
TEST_F(DevMarket, TheSeedOrdersOnlyInItsMarketsSessions)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const auto at = [&](const QJsonObject& o, const char* key) {
        const QDateTime t = QDateTime::fromString(o.value(QLatin1String(key)).toString(), format);
        return SeedQuotes::brokerTime(t.date(), t.time());
    };
    const QList<QDateTime> starts{monday(8, 0, 3),  monday(8, 0),     monday(9, 15),    monday(12, 20, 2),
                                  monday(16, 30, 2), monday(10, 0, 5), monday(0, 5, 1), monday(23, 0, 1)};
    hold(starts.first());
    for (const QJsonObject& d : AccountSeed::of(*server).deals)
        EXPECT_TRUE(SeedQuotes::isTrading(d.value(QStringLiteral("marketType")).toInt(), at(d, "tradeTime")))
            << d.value(QStringLiteral("tradeTime")).toString().toStdString();
    for (const QDateTime& now : starts) {
        SCOPED_TRACE(now.toString(format).toStdString());
        hold(now);
        SeedTradeAccount account(universe, now, &server->livePrices());
        QList<QJsonObject> deals;
        account.setDealSink([&deals](const QJsonObject& d) { deals.append(d); });
        int dealtToday = 0;
        // Every order, the algorithmic orders' slices included, was taken while its market
        // traded, and one that dealt dealt then.
        for (const QJsonValue& v : account.orders(2, {}, {}, {}, 0)) {
            const QJsonObject o = v.toObject();
            const int type = o.value(QStringLiteral("marketType")).toInt();
            EXPECT_LE(at(o, "orderDate"), now);
            EXPECT_TRUE(SeedQuotes::isTrading(type, at(o, "orderDate")))
                << o.value(QStringLiteral("orderDate")).toString().toStdString() << " type " << type;
            if (o.value(QStringLiteral("dealAmount")).toInteger() <= 0)
                continue;
            dealtToday += at(o, "orderDate").date() == now.date() ? 1 : 0;
            EXPECT_TRUE(SeedQuotes::isTrading(type, at(o, "dModifyTime")))
                << o.value(QStringLiteral("dModifyTime")).toString().toStdString() << " type " << type;
        }
        // The algorithmic orders were posted while their market traded, and their windows start
        // and end in its sessions.
        const QJsonArray algos = account.algoOrders(0, now);
        EXPECT_EQ(algos.size(), 2);
        for (const QJsonValue& v : algos) {
            const QJsonObject a = v.toObject();
            const int type = universe.byCode.value(a.value(QStringLiteral("innerCode")).toString()).value(QStringLiteral("type")).toInt();
            const auto minute = [&](const char* key) {
                const QDateTime t = QDateTime::fromString(a.value(QLatin1String(key)).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
                return SeedQuotes::brokerTime(t.date(), t.time());
            };
            SCOPED_TRACE(a.value(QStringLiteral("algoName")).toString().toStdString() + " "
                         + a.value(QStringLiteral("startTime")).toString().toStdString() + " - "
                         + a.value(QStringLiteral("endTime")).toString().toStdString());
            EXPECT_TRUE(SeedQuotes::isTrading(type, at(a, "createTime")));
            EXPECT_TRUE(SeedQuotes::isTrading(type, minute("startTime")));
            EXPECT_TRUE(SeedQuotes::isTrading(type, minute("endTime").addSecs(-1)));
            EXPECT_LE(minute("startTime"), now);
            // Posted within a session, the one running now has sent a slice.
            EXPECT_NE(a.value(QStringLiteral("weiTuoRate")).toString(), QStringLiteral("0%"));
        }
        EXPECT_GE(dealtToday, static_cast<int>(deals.size()));
        for (const QJsonObject& d : deals) {
            EXPECT_TRUE(SeedQuotes::isTrading(d.value(QStringLiteral("marketType")).toInt(), at(d, "tradeTime")));
            EXPECT_EQ(at(d, "tradeTime").date(), now.date());
            EXPECT_LE(at(d, "tradeTime"), now);
        }
    }
}

// The day the server starts on trades in line with the seeded days before it: in every market,
// its volume so far in the afternoon and at the close lies within the range of theirs, and a
// minute of it trades what a seeded day's minute bar does.
TEST_F(DevMarket, TodaysVolumeIsInLineWithTheSeededDays)
{
    const SeedQuotes::Universe& universe = SeedQuotes::universe(server->universeSize());
    QStringList codes;
    QHash<int, int> perType;
    for (const QJsonObject& s : universe.stocks)
        if (perType[s.value(QStringLiteral("type")).toInt()]++ < 3)
            codes.append(s.value(QStringLiteral("innerCode")).toString());
    const auto volumes = [](const QJsonArray& bars) {
        QList<qint64> out;
        for (const QJsonValue& v : bars)
            out.append(v.toObject().value(QStringLiteral("strkline")).toString().section(QLatin1Char('|'), 5, 5).toLongLong());
        return out;
    };
    for (const QDateTime& start : {monday(14, 10, 2), monday(23, 59, 2)}) {
        LivePrices prices(universe, 5);
        prices.setClock([start] { return start; });
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString() + " " + start.toString(Qt::ISODate).toStdString());
            QList<qint64> days = volumes(prices.kLines(code, 24, 60));
            ASSERT_EQ(days.size(), 60);
            const qint64 today = days.takeFirst();
            EXPECT_GE(today, *std::min_element(days.cbegin(), days.cend()));
            EXPECT_LE(today, *std::max_element(days.cbegin(), days.cend()));
            // The minutes of today and the seeded minute bars before it trade alike.
            const QList<qint64> minutes = volumes(prices.kLines(code, 1, 1000));
            const auto mean = [](const QList<qint64>& v, qsizetype from, qsizetype to) {
                return std::accumulate(v.cbegin() + from, v.cbegin() + to, 0.0) / static_cast<double>(to - from);
            };
            ASSERT_EQ(minutes.size(), 1000);
            EXPECT_LT(mean(minutes, 0, 100), 10 * mean(minutes, 600, 1000));
            EXPECT_GT(mean(minutes, 0, 100), mean(minutes, 600, 1000) / 10);
        }
    }
}

TEST_F(DevMarket, ADayRollsOverFromWhatWasPublished)
{
    const QString code = hongKongCode();
    LivePrices& prices = server->livePrices();
    hold(monday(15, 59).addSecs(30));
    // The feed's last quotes of the day.
    double published = 0;
    for (int i = 0; i < 30; ++i)
        published = prices.nextQuote(code).qlastprice();
    ASSERT_GT(published, 0.0);
    for (const QDateTime& at : {monday(16, 0).addSecs(30), monday(16, 10), monday(20, 0)}) {
        SCOPED_TRACE(at.toString().toStdString());
        hold(at);
        EXPECT_DOUBLE_EQ(tickOf(code).value(QStringLiteral("QLastPrice")).toDouble(), published);
    }

    hold(monday(9, 35, 1));
    const QJsonObject tick = tickOf(code);
    EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QPreClosingPrice")).toDouble(), published);
    EXPECT_DOUBLE_EQ(tick.value(QStringLiteral("QLastPrice")).toDouble(), published);
    EXPECT_EQ(tick.value(QStringLiteral("TAPIDTSTAMP")).toString(), QStringLiteral("20261208093500"));
    double preClose = 0;
    minutes(code, &preClose);
    EXPECT_DOUBLE_EQ(preClose, published);
    const QList<QStringList> days = bars(code, 24, 2);
    ASSERT_EQ(days.size(), 2);
    EXPECT_DOUBLE_EQ(days[1][0].toDouble(), published);  // yesterday's bar closes at its close
    const HqMsg::YsHqInfo next = prices.nextQuote(code);
    EXPECT_DOUBLE_EQ(next.qpreclosingprice(), published);
    EXPECT_NEAR(next.qchangevalue(), next.qlastprice() - published, 1e-6);
}

// A bar published for a past day stays as it was however many days roll over, on every chart
// from the minute to the month, and each new day's previous close is the close last published:
// Friday after its close, the next Monday, Wednesday (the clock passed over Tuesday), the last day
// of the month and the first of the next, each also with its clock set back within the day.
TEST_F(DevMarket, APublishedBarNeverChanges)
{
    const QString code = hongKongCode();
    LivePrices& prices = server->livePrices();
    const auto trade = [&](const QDateTime& at) {
        hold(at);
        for (int i = 0; i < 30; ++i)
            prices.nextQuote(code);
    };
    const int types[] = {1, 5, 60, 24, 168, 720};
    QHash<int, QHash<QString, QStringList>> published;  // by chart, each bar by its stamp
    const auto look = [&](int type) {
        const QList<QStringList> now = bars(code, type, 400);
        int same = 0;
        QStringList changed;  // each as it was, then as it is
        // The newest bar is the period in progress.
        for (qsizetype i = 1; i < now.size(); ++i) {
            const auto was = published[type].constFind(now[i].value(6));
            if (was == published[type].cend())
                continue;
            ++same;
            if (*was != now[i])
                changed.append(was->join('|') + QStringLiteral(" -> ") + now[i].join('|'));
        }
        EXPECT_EQ(changed.size(), 0) << "chart " << type << ", first " << changed.value(0).toStdString();
        for (const QStringList& bar : now)
            published[type].insert(bar.value(6), bar);
        return same;
    };
    const auto dayClose = [&] { return bars(code, 24, 1).value(0).value(0).toDouble(); };
    const auto previousClose = [&] { return tickOf(code).value(QStringLiteral("QPreClosingPrice")).toDouble(); };

    trade(monday(15, 59, 4).addSecs(30));
    hold(monday(16, 5, 4));
    for (const int type : types)
        look(type);
    double preClose = 0;
    minutes(code, &preClose);
    // Thursday's bar closes at Friday's previous close.
    EXPECT_DOUBLE_EQ(bars(code, 24, 2).value(1).value(0).toDouble(), preClose);
    double close = dayClose();

    // Each day opens at 09:35, trades a while and is looked at after its close.
    struct Step {
        QDate day;
        bool shown;  // every chart shows bars of the days before that were published
    };
    const Step steps[] = {{QDate(2026, 12, 14), true}, {QDate(2026, 12, 16), true}, {QDate(2026, 12, 31), false}, {QDate(2027, 1, 1), true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.day.toString(Qt::ISODate).toStdString());
        hold(SeedQuotes::brokerTime(step.day, QTime(9, 35)));
        EXPECT_DOUBLE_EQ(previousClose(), close);
        minutes(code, &preClose);
        EXPECT_DOUBLE_EQ(preClose, close);
        for (const int type : types) {
            const int same = look(type);
            if (step.shown) {
                EXPECT_GT(same, 50) << "chart " << type;
            }
        }
        trade(SeedQuotes::brokerTime(step.day, QTime(10, 5)));
        hold(SeedQuotes::brokerTime(step.day, QTime(16, 10)));
        for (const int type : types)
            look(type);
        close = dayClose();
        // The clock set back to an afternoon minute after the day's last trade takes back
        // nothing that happened, and nothing of the days before.
        hold(SeedQuotes::brokerTime(step.day, QTime(14, 0)));
        for (const int type : types)
            look(type);
        EXPECT_DOUBLE_EQ(dayClose(), close);
    }
    // The Tuesday the clock passed over stood at Monday's close, and nothing traded.
    const QStringList tuesday = published[24].value(QStringLiteral("20261215000000"));
    const QString monday15 = published[24].value(QStringLiteral("20261214000000")).value(0);
    EXPECT_EQ(tuesday.mid(0, 6), (QStringList{monday15, monday15, "0", monday15, monday15, "0"}));
}

// What an instrument published stays published over a jump of the clock past a whole weekday,
// for the indexes as for the stocks: each 1-minute bar holds every price published in its minute
// and closes at the last, and the next day counts its change from the last price published, one
// a test gave (as dev/mq/quote does) included.
TEST_F(DevMarket, AJumpOverAWeekdayKeepsWhatWasPublished)
{
    LivePrices& prices = server->livePrices();
    for (const QString& code : {hongKongCode(), QStringLiteral("HKCI"), QStringLiteral("000001_XSHG"), QStringLiteral("399001_XSHE")}) {
        SCOPED_TRACE(code.toStdString());
        QHash<QString, QList<double>> published;  // the prices of each minute, by its 1-minute bar's stamp
        double last = 0;
        for (const QDateTime& at : {monday(10, 0).addSecs(30), monday(14, 30).addSecs(30)}) {
            hold(at);
            QList<double>& minute = published[at.addSecs(30).toString(kStamp)];
            for (int i = 0; i < 30; ++i)
                minute.append(prices.nextQuote(code).qlastprice());
            // A price a test gives.
            minute.append(prices.nextQuote(code, minute.last() + 0.5).qlastprice());
            last = minute.last();
        }
        hold(monday(10, 0, 2));
        EXPECT_DOUBLE_EQ(tickOf(code).value(QStringLiteral("QPreClosingPrice")).toDouble(), last);
        const HqMsg::YsHqInfo next = prices.nextQuote(code);
        EXPECT_DOUBLE_EQ(next.qpreclosingprice(), last);
        EXPECT_NEAR(next.qchangevalue(), next.qlastprice() - last, 1e-6);
        const QList<QStringList> minuteBars = bars(code, 1, 1000);
        for (auto it = published.cbegin(); it != published.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const auto bar = std::find_if(minuteBars.cbegin(), minuteBars.cend(), [&](const QStringList& b) { return b.value(6) == it.key(); });
            ASSERT_NE(bar, minuteBars.cend());
            EXPECT_DOUBLE_EQ(bar->value(0).toDouble(), it->last());
            EXPECT_GE(bar->value(1).toDouble(), *std::max_element(it->cbegin(), it->cend()));
            EXPECT_LE(bar->value(3).toDouble(), *std::min_element(it->cbegin(), it->cend()));
        }
    }
}

// Quotes and deals stop at a session's first second: 12:00:00 ends the Hong Kong morning, and
// what is stamped after it is stamped at it. A US session that runs over the broker's midnight
// trades through 23:59.
TEST_F(DevMarket, ASessionEndsAtItsFirstSecond)
{
    const auto firstOf = [&](int type) {
        for (const QJsonObject& s : SeedQuotes::universe(server->universeSize()).stocks)
            if (s.value(QStringLiteral("type")).toInt() == type && s.value(QStringLiteral("state")).toInt() == 1)
                return s;
        return QJsonObject();
    };
    const auto at = [](int hour, int minute, int second, int addDays = 0) { return monday(hour, minute, addDays).addSecs(second); };
    struct Case {
        int type;
        QDateTime at;
        bool trading;
    };
    const Case cases[] = {
        {1, at(9, 29, 59), false},  {1, at(9, 30, 0), true},    {1, at(11, 59, 59), true}, {1, at(12, 0, 0), false},
        {1, at(12, 0, 30), false},  {1, at(13, 0, 0), true},    {1, at(15, 59, 59), true}, {1, at(16, 0, 0), false},
        {1, at(16, 0, 59), false},  {3, at(11, 29, 59), true},  {3, at(11, 30, 30), false}, {3, at(15, 0, 30), false},
        {2, at(23, 59, 30), true},  {2, at(0, 0, 30, 1), true}, {2, at(4, 59, 59, 1), true}, {2, at(5, 0, 30, 1), false},
    };
    for (const Case& c : cases) {
        const QJsonObject stock = firstOf(c.type);
        const QString code = stock.value(QStringLiteral("innerCode")).toString();
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(code, c.at.toString(QStringLiteral("ddd HH:mm:ss"))).toStdString());
        server->livePrices().setClock([t = c.at] { return t; });
        // What the publisher and the trading server's fills ask.
        EXPECT_EQ(server->livePrices().isTrading(code), c.trading);
        EXPECT_EQ(TradeServer::of(*server)->quoteOf(stock.value(QStringLiteral("id")).toInteger())->trading, c.trading);
        if (!c.trading && c.type == 1 && c.at.time() > QTime(12, 0) && c.at.time() < QTime(13, 0)) {
            EXPECT_EQ(tickOf(code).value(QStringLiteral("TAPIDTSTAMP")).toString(), QStringLiteral("20261207120000"));
        }
    }
}

TEST_F(DevMarket, MessagesComeInTheRequestsLanguage)
{
    token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
    const QJsonObject badAlgo{{"algoType", 9}, {"name", "1"}};
    struct Case {
        const char* what;
        QString path;
        QJsonObject body;
        bool expire;
        QString english;
    };
    const Case cases[] = {
        {"a refusal", QStringLiteral("ZadovodAvuVUD/algo/algoTrade"), badAlgo, false, QStringLiteral("Invalid algorithm type")},
        {"an expired session", QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding"), {}, true,
         QStringLiteral("Your session has expired, please sign in again")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expire)
            DevAccounts::of(*server).expireSessions(token);
        QJsonObject zh = c.body;
        zh.insert(QStringLiteral("lang"), QStringLiteral("zh"));
        QJsonObject en = c.body;
        en.insert(QStringLiteral("lang"), QStringLiteral("en"));
        const QString chinese = rest(c.path, zh).value(QStringLiteral("msg")).toString();
        EXPECT_TRUE(hasChinese(chinese)) << chinese.toStdString();
        EXPECT_EQ(rest(c.path, en).value(QStringLiteral("msg")).toString(), c.english);
    }
}

TEST_F(DevMarket, AHeldReplyComesOnlyWhenReleased)
{
    token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
    const QJsonObject expected = rest(path);
    ASSERT_EQ(expected.value(QStringLiteral("code")).toString(), QStringLiteral("0"));

    const auto control = [&](const QString& controlPath, const QJsonObject& body) {
        QJsonObject b = body;
        return answer(request(QUrl(server->restBaseUrl() + controlPath), &b));
    };
    // Held on its path only, and a fault on every path leaves the controls answering.
    control(QStringLiteral("dev/fault"), {{"path", "queryStockHolding"}, {"kind", "hold"}, {"count", 1}});
    control(QStringLiteral("dev/fault"), {{"path", ""}, {"kind", "http500"}, {"count", 1}});
    QJsonObject body{{"token", token}};
    QNetworkReply* held = request(QUrl(server->restBaseUrl() + path), &body);
    ASSERT_TRUE(waitUntil([&] { return server->heldCount(QStringLiteral("queryStockHolding")) == 1; }));
    EXPECT_FALSE(held->isFinished());
    EXPECT_EQ(control(QStringLiteral("dev/fault/release"), {{"path", "queryStockHolding"}, {"count", true}})
                  .value(QStringLiteral("data")).toObject().value(QStringLiteral("held")).toInt(),
              1);
    // The held request's fault was taken first; the 500 falls on the next request.
    EXPECT_TRUE(rest(QStringLiteral("dev/echo")).isEmpty()) << "the 500's body is no JSON";
    EXPECT_FALSE(held->isFinished());

    EXPECT_EQ(control(QStringLiteral("dev/fault/release"), {{"path", "StockHolding"}})
                  .value(QStringLiteral("data")).toObject().value(QStringLiteral("released")).toInt(),
              1);
    const QJsonObject released = answer(held);
    EXPECT_EQ(released.value(QStringLiteral("code")).toString(), QStringLiteral("0"));
    EXPECT_EQ(released.value(QStringLiteral("data")).toArray().size(), expected.value(QStringLiteral("data")).toArray().size());
    EXPECT_EQ(server->heldCount(), 0);
}

TEST_F(DevMarket, ABrokenListOnAnyRoute)
{
    token = DevAccounts::of(*server).startSession(DevAccounts::kDemoUserId);
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockHolding");
    const QJsonArray rows = rest(path).value(QStringLiteral("data")).toArray();
    ASSERT_GE(rows.size(), 2);

    server->injectFault(QStringLiteral("queryStockHolding"), DevServer::Fault{DevServer::FaultKind::BadRow, {}, {}, 1});
    const QJsonArray spoiled = rest(path).value(QStringLiteral("data")).toArray();
    ASSERT_EQ(spoiled.size(), rows.size());
    EXPECT_TRUE(spoiled.at(0).toObject().value(QStringLiteral("innerCode")).isArray());
    EXPECT_TRUE(spoiled.at(0).toObject().value(QStringLiteral("holdCount")).isString());
    EXPECT_EQ(spoiled.at(1), rows.at(1));

    // A quote route as well: its list becomes an object.
    server->injectFault(QStringLiteral("GetTick"), DevServer::Fault{DevServer::FaultKind::BadList, {}, {}, 1});
    const QString code = rows.at(0).toObject().value(QStringLiteral("innerCode")).toString();
    const QJsonObject tick = quote(QStringLiteral("HqQueryApi/GetTick"), QUrlQuery{{QStringLiteral("contractNo"), code}});
    EXPECT_EQ(tick.value(QStringLiteral("code")).toInt(), 0);
    EXPECT_TRUE(tick.value(QStringLiteral("data")).isObject());
    EXPECT_TRUE(quote(QStringLiteral("HqQueryApi/GetTick"), QUrlQuery{{QStringLiteral("contractNo"), code}})
                    .value(QStringLiteral("data"))
                    .isArray());
}

}  // namespace dev_market_test
}  // namespace
