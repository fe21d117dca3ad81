#include "seed_trade.h"

#include <algorithm>
#include <cmath>

#include "dev_accounts.h"
#include "live_prices.h"
#include "seed_data.h"

namespace {
namespace seed_trade {

double hkdRate(int stockType)
{
    return stockType == 1 ? 1.0 : stockType == 3 ? 1.085 : 7.79;
}

// The rate to HKD that a position of `stockType` is valued at, from the rate table the clients
// are sent: a long's at the sell rate, a short's at the buy rate, as the clients value them, so
// the asset records and a client's own figures agree.
double valuationRate(int stockType, bool isShort)
{
    static const QHash<QString, double> table = [] {
        QHash<QString, double> out;
        for (const QJsonValue& v : SeedData::rates())
            out.insert(v.toObject().value("name").toString(), v.toObject().value("value").toString().toDouble());
        return out;
    }();
    if (stockType != 2 && stockType != 3)
        return 1.0;
    return table.value(QStringLiteral("RATE_%1_HKD_STOCK_%2")
                           .arg(stockType == 3 ? QStringLiteral("CNY") : QStringLiteral("USD"),
                                isShort ? QStringLiteral("BUY") : QStringLiteral("SELL")),
                       hkdRate(stockType));
}

double money(double value)
{
    return std::round(value * 100) / 100;
}

// The commission of a fill, in the stock's currency.
double feeOf(double value)
{
    return money(std::max(18.0, value * 0.0008));
}

QString marketCodeOf(int stockType)
{
    return stockType == 1 ? QStringLiteral("HK") : stockType == 3 ? QStringLiteral("CN") : QStringLiteral("US");
}

// Order states that can still be cancelled, as the order list knows them.
bool isPending(const QString& status)
{
    static const QStringList pending{"1", "2", "3", "4", "6"};
    return pending.contains(status);
}

// Brings the figures of a position in line with its quantity, cost and current price. A short
// position's quantities are negative (held, closable, held at the start of the day), so its value
// is negative and its profit is (price - cost) x quantity like a long one's.
void refreshPosition(QJsonObject& p)
{
    const double count = p.value("holdCount").toDouble();
    const double last = p.value("currentPrice").toDouble();
    const double avg = p.value("avgPrice").toDouble();
    p.insert("num", count);
    p.insert("totalValue", money(last * count));
    p.insert("holdYk", money((last - avg) * count));
    p.insert("hkdTotalValue", money(avg * count * hkdRate(p.value("type").toInt())));
}

// What may leave the account in `currency` by its asset records `assets`: the cash less what is
// frozen, never above the available principal, down to the cent, never below 0.
double spareIn(const QJsonArray& assets, const QString& currency)
{
    for (const QJsonValue& v : assets) {
        const QJsonObject a = v.toObject();
        if (a.value("currency").toString() != currency)
            continue;
        const double spare = std::min(a.value("realcash").toDouble() - a.value("frozencash").toDouble(),
                                      a.value("fycash").toDouble());
        // Down to the cent below, so that all of it can be asked for.
        return std::max(0.0, std::floor(spare * 100 + 1e-6) / 100);
    }
    return 0;
}

// The moment `seconds` (above 0) of its market's trading before `now`, stepping back over the
// hours the market of `stockType` is shut: a moment of its sessions, of an earlier day when it
// has not traded that long today.
QDateTime tradedBefore(int stockType, const QDateTime& now, qint64 seconds)
{
    QDateTime to = now;
    for (int week = 0; week < 4; ++week) {
        const QDateTime from = to.addDays(-7);
        const QList<SeedQuotes::Span> spans = SeedQuotes::tradingSpans(stockType, from, to);
        for (qsizetype i = spans.size() - 1; i >= 0; --i) {
            const qint64 length = spans[i].from.secsTo(spans[i].to);
            if (seconds <= length)
                return spans[i].to.addSecs(-seconds);
            seconds -= length;
        }
        to = from;
    }
    return now.addSecs(-seconds);
}

// The moment `seconds` of its market's trading after `from`, stepping over the hours it is shut.
QDateTime tradedAfter(int stockType, const QDateTime& from, qint64 seconds)
{
    QDateTime at = from;
    for (int week = 0; week < 4; ++week) {
        const QDateTime to = at.addDays(7);
        for (const SeedQuotes::Span& span : SeedQuotes::tradingSpans(stockType, at, to)) {
            const qint64 length = span.from.secsTo(span.to);
            if (seconds <= length)
                return span.from.addSecs(seconds);
            seconds -= length;
        }
        at = to;
    }
    return from.addSecs(seconds);
}

}  // namespace seed_trade
}  // namespace

QString SeedTradeAccount::statusText(const QString& status)
{
    static const QHash<QString, QString> texts{{"1", "已报"}, {"2", "部成"}, {"3", "待报"}, {"4", "正报"}, {"5", "废单"},
                                               {"6", "待撤"}, {"7", "已成"}, {"8", "已撤"}, {"9", "部撤"}};
    return texts.value(status, QStringLiteral("未知"));
}


SeedTradeAccount::SeedTradeAccount(const SeedQuotes::Universe& universe, const QDateTime& now, const LivePrices* prices)
    : m_universe(universe), m_prices(prices), m_day(SeedQuotes::tradingDay(1, now))
{
    QList<QJsonObject> hk, cn, us;
    for (const QJsonObject& s : universe.stocks) {
        if (s.value("state").toInt() != 1)
            continue;
        const int type = s.value("type").toInt();
        (type == 1 ? hk : type == 3 ? cn : us).append(s);
    }

    // Positions: two Hong Kong and two mainland longs (one on a growth board), one US short.
    struct Holding {
        QJsonObject stock;
        int openType;
        qint64 count;
        double costFactor;
        int boardKind;
    };
    const QList<Holding> holdings{{hk.value(0), 1, 2000, 0.92, 1},
                                  {hk.value(5), 1, 500, 1.06, 1},
                                  {cn.value(2), 1, 1200, 0.97, 4},
                                  {cn.value(9), 1, 300, 1.02, 1},
                                  {us.value(1), 2, 40, 1.04, 1}};
    int& n = m_nextPosition;
    for (const Holding& h : holdings) {
        const QJsonObject& s = h.stock;
        const int type = s.value("type").toInt();
        const double last = s.value("lastPrice").toDouble();
        const double avg = std::round(last * h.costFactor * 100) / 100;
        const qint64 count = h.openType == 1 ? h.count : -h.count;
        const double value = seed_trade::money(last * static_cast<double>(count));
        m_positions.append(QJsonObject{
            {"no", QStringLiteral("P%1").arg(++n, 4, 10, QLatin1Char('0'))},
            {"contractNo", s.value("code")},
            {"contractName", s.value("name")},
            {"openType", h.openType},
            {"openTypeStr", h.openType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
            {"currentPrice", last},
            {"rangeNum", 0},
            {"num", static_cast<double>(count)},
            {"currency", SeedQuotes::currencyOf(type)},
            {"avgPrice", avg},
            {"holdCount", count},
            {"holdYk", seed_trade::money((last - avg) * static_cast<double>(count))},
            // What may be closed now; a short position's is negative.
            {"availableCount", h.openType == 1 ? count - (n == 2 ? 100 : 0) : count},
            {"marketCode", seed_trade::marketCodeOf(type)},
            {"totalValue", value},
            {"stockId", s.value("id")},
            {"type", type},
            {"innerCode", s.value("innerCode")},
            // The first holding bought 200 of its shares today, at about the price of now.
            {"beginCount", n == 1 ? count - 200 : count},
            {"hkdTotalValue", seed_trade::money(avg * static_cast<double>(count) * seed_trade::hkdRate(type))},
            {"stockType", h.boardKind},
            {"marginRate", type == 1 ? 0.3 : 0.5},
            {"lastprice", s.value("closePrice")},
            {"todaybuyvalue", n == 1 ? seed_trade::money(last * 200) : 0.0}});
    }

    // Orders: today's in every state (waiting, sent, partly filled, cancel waiting, filled, void,
    // cancelled, partly cancelled), and two weeks of history.
    const QList<QJsonObject> traded{hk.value(0), hk.value(5), hk.value(8), cn.value(2), cn.value(9), us.value(1)};
    const QStringList todayStates{"1", "2", "7", "8", "5", "7", "1", "3", "4", "6", "9"};
    QList<QJsonObject> today;
    for (int i = 0; i < todayStates.size(); ++i) {
        const QJsonObject& s = traded[i % traded.size()];
        const QString status = todayStates[i];
        const qint64 amount = s.value("type").toInt() == 2 ? 10 : 500;
        const qint64 dealt = status == "7" ? amount : status == "2" || status == "9" ? amount / 2 : 0;
        // Ten minutes of its market's trading apart, back from now: every order was taken while
        // its market traded, so those that would fall before the day's first session are orders
        // of an earlier day.
        const int type = s.value("type").toInt();
        QDateTime when = seed_trade::tradedBefore(type, now, 600LL * (i + 1));
        // One that dealt did so 30 s after it, in the same session.
        if (dealt > 0 && !SeedQuotes::isTrading(type, when.addSecs(30)))
            when = when.addSecs(-60);
        today.append(orderRecord(s, m_nextOrder++, i % 2 + 1, s.value("lastPrice").toDouble(), amount, dealt, status, when));
    }
    // Newest first, as the server lists them.
    std::stable_sort(today.begin(), today.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("orderDate").toString() > b.value("orderDate").toString();
    });
    for (const QJsonObject& o : today) {
        m_orders.append(o);
        m_orderAlgo.append(0);
    }
    // The history: one order on each of the fourteen weekdays before today, in its market's session.
    QDate past = now.date();
    for (int day = 1; day <= 14; ++day) {
        past = SeedQuotes::weekdayBefore(past);
        const QJsonObject& s = traded[day % traded.size()];
        const QString status = day % 4 == 0 ? QStringLiteral("8") : QStringLiteral("7");
        const qint64 amount = s.value("type").toInt() == 2 ? 20 : 1000;
        const QDateTime when = SeedQuotes::inFirstSession(s.value("type").toInt(), past, now.time().msecsSinceStartOfDay() / 1000);
        m_orders.append(orderRecord(s, m_nextOrder++, day % 2 + 1, s.value("closePrice").toDouble(), amount,
                                    status == "7" ? amount : 0, status, when));
        m_orderAlgo.append(0);
    }

    // The lending pool; one entry as the server sends it without its innercode.
    for (int i = 0; i < 4; ++i) {
        const QJsonObject& s = hk.value(10 + i * 3);
        QJsonObject entry{{"stockname", s.value("name")},
                          {"stockcode", s.value("code")},
                          {"stockid", s.value("id")},
                          {"currency", "HKD"},
                          {"totalCredit", 100000 * (i + 1)},
                          {"availableCredit", 60000 * (i + 1)},
                          {"startdate", now.date().addMonths(-1).toString(Qt::ISODate)},
                          {"enddate", now.date().addMonths(5).toString(Qt::ISODate)}};
        if (i != 3)
            entry.insert("innercode", s.value("innerCode"));
        m_pool.append(entry);
    }

    // One TWAP order finished on the weekday before (an hour of its morning session) and one VWAP
    // order running now, each worth about five per cent of the cash. What they filled before now
    // is in the seeded positions; the VWAP order's later slices fill as the market moves.
    const auto seedAlgo = [&](int algoType, const QJsonObject& stock, const QDateTime& start, const QDateTime& end) {
        const double price = stock.value("lastPrice").toDouble();
        const qint64 worth = static_cast<qint64>(60000 / std::max(0.01, price * seed_trade::hkdRate(stock.value("type").toInt())));
        QString why;
        const qint64 id = placeAlgo(QJsonObject{{"algoType", algoType},
                              {"name", QString::number(stock.value("id").toInteger())},
                              {"startTime", start.toString("yyyy-MM-dd HH:mm")},
                              {"endTime", end.toString("yyyy-MM-dd HH:mm")},
                              {"priceType", 1},
                              {"price", QString::number(price)},
                              {"num", QString::number(std::max<qint64>(100, worth / 100 * 100))},
                              {"tradeType", 1}},
                  start, &why);
        if (id > 0)
            advanceAlgo(m_algos.last(), m_algoRuns.last(), std::min(end, now));
    };
    m_seeding = true;
    const QDate before = SeedQuotes::weekdayBefore(now.date());
    seedAlgo(1, hk.value(0), SeedQuotes::brokerTime(before, QTime(10, 0)), SeedQuotes::brokerTime(before, QTime(11, 0)));
    // The VWAP order's window: an hour of its market's trading from ten minutes of it before now.
    const int vwapType = hk.value(5).value("type").toInt();
    const QDateTime vwapStart = seed_trade::tradedBefore(vwapType, now, 600);
    const QDateTime vwapFrom = vwapStart.addSecs(-vwapStart.time().second()).addMSecs(-vwapStart.time().msec());
    seedAlgo(2, hk.value(5), vwapFrom, seed_trade::tradedAfter(vwapType, vwapFrom, 3600));
    m_seeding = false;
    m_changes = {};
}

QDateTime SeedTradeAccount::marketNow() const
{
    return m_prices ? m_prices->now() : QDateTime::currentDateTime().toTimeZone(SeedQuotes::brokerZone());
}

double& SeedTradeAccount::cash(const QString& currency)
{
    return m_cashBook ? m_cashBook(currency) : m_ownCash[currency];
}

double SeedTradeAccount::cashOf(const QString& currency) const
{
    return m_cashBook ? m_cashBook(currency) : m_ownCash.value(currency);
}

double SeedTradeAccount::spendable() const
{
    return assets().at(0).toObject().value("fycash").toDouble();
}

bool SeedTradeAccount::canAfford(const QJsonObject& stock, int direction, double price, qint64 quantity) const
{
    if (direction != 1)
        return true;
    // Its value, its commission and the margin it adds (with room for the spread).
    const int type = stock.value("type").toInt();
    const double value = price * static_cast<double>(quantity);
    const double margin = (type == 1 ? 0.3 : 0.5) + 0.02;
    return (value * (1 + margin) + seed_trade::feeOf(value)) * seed_trade::hkdRate(type) <= spendable();
}

SeedTradeAccount::Changes SeedTradeAccount::takeChanges()
{
    Changes out;
    std::swap(out, m_changes);
    return out;
}

void SeedTradeAccount::noteChanged(qint64 orderNo)
{
    if (!m_seeding && !m_changes.orders.contains(orderNo))
        m_changes.orders.append(orderNo);
}

bool SeedTradeAccount::rollOver(QDate day)
{
    if (!(day > m_day))
        return false;
    m_day = day;
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        QJsonObject p = m_positions[i].toObject();
        p.insert("beginCount", p.value("holdCount"));
        p.insert("availableCount", p.value("holdCount"));
        p.insert("todaybuyvalue", 0.0);
        m_positions[i] = p;
    }
    return true;
}

bool SeedTradeAccount::hasRunningAlgos() const
{
    return std::any_of(m_algoRuns.cbegin(), m_algoRuns.cend(), [](const AlgoRun& run) { return !run.stopped; });
}

QJsonObject SeedTradeAccount::dealRecord(const QJsonObject& stock, int side, qint64 quantity, double price, double fee,
                                         double profit, const QDateTime& when)
{
    const int type = stock.value("type").toInt();
    return {{"dealNo", m_nextDeal++},
            {"contractNo", stock.value("code")},
            {"tradeFlag", side},
            {"tradeFlagStr", side == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
            {"tradeNums", quantity},
            {"sxf", fee},
            {"tradePrice", price},
            {"yk", profit},
            {"tradeTime", when.toString(kTimeFormat)},
            {"contractName", stock.value("name")},
            {"currency", SeedQuotes::currencyOf(type)},
            {"marketCode", stock.value("marketNo")},
            {"marketType", type},
            {"stockId", stock.value("id")},
            {"innerCode", stock.value("innerCode")}};
}

void SeedTradeAccount::setDealSink(std::function<void(const QJsonObject& deal)> sink)
{
    m_dealSink = std::move(sink);
    if (!m_dealSink)
        return;
    // The seed's orders of today that have filled, oldest first (the seeded positions already
    // hold what they bought and sold).
    const QString today = marketNow().date().toString(Qt::ISODate);
    for (qsizetype i = m_orders.size() - 1; i >= 0; --i) {
        const QJsonObject& o = m_orders[i];
        const qint64 dealt = o.value("dealAmount").toInteger();
        if (dealt <= 0 || !o.value("orderDate").toString().startsWith(today))
            continue;
        const QJsonObject stock = m_universe.byCode.value(m_universe.codeById.value(o.value("stockId").toInteger()));
        const double price = o.value("avgPrice").toDouble();
        m_dealSink(dealRecord(stock, o.value("tradeFlag").toInt(), dealt, price, seed_trade::feeOf(price * static_cast<double>(dealt)),
                              0, QDateTime::fromString(o.value("dModifyTime").toString(), kTimeFormat)));
    }
}

QJsonObject SeedTradeAccount::orderRecord(const QJsonObject& s, qint64 orderNo, int flag, double price, qint64 amount,
                                          qint64 dealt, const QString& status, const QDateTime& when) const
{
    const int type = s.value("type").toInt();
    return {{"userId", DevAccounts::kDemoUserId},
            {"orderNo", orderNo},
            {"contractNo", s.value("code")},
            {"tradeFlag", flag},
            {"tradeFlagStr", flag == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
            {"priceType", 1},
            {"orderPrice", price},
            {"avgPrice", dealt > 0 ? price : 0.0},
            {"orderAmount", amount},
            {"dealAmount", dealt},
            {"orderDate", when.toString(kTimeFormat)},
            {"contractName", s.value("name")},
            {"currency", SeedQuotes::currencyOf(type)},
            {"status", status},
            {"statusStr", statusText(status)},
            {"type", 1},
            {"typeStr", QStringLiteral("普通委托")},
            {"marketType", type},
            {"stockId", s.value("id")},
            {"marketCode", seed_trade::marketCodeOf(type)},
            {"innerCode", s.value("innerCode")},
            {"dModifyTime", dealt > 0 ? when.addSecs(30).toString(kTimeFormat) : QString()},
            {"businessType", SeedQuotes::businType(type)}};
}

QJsonArray SeedTradeAccount::orders(int type, const QString& startDate, const QString& endDate, const QString& filter,
                                    qint64 algoId)
{
    const QDateTime now = marketNow();
    advanceAlgos(now);
    const QDate today = now.date();
    const QDate from = QDate::fromString(startDate, Qt::ISODate);
    const QDate to = QDate::fromString(endDate, Qt::ISODate);
    QJsonArray out;
    for (int i = 0; i < m_orders.size(); ++i) {
        const QJsonObject& o = m_orders[i];
        const QDate day = QDateTime::fromString(o.value("orderDate").toString(), kTimeFormat).date();
        if (type == 1) {
            if (day != today || (algoId != 0 && m_orderAlgo[i] != algoId))
                continue;
        } else {
            if ((from.isValid() && day < from) || (to.isValid() && day > to))
                continue;
            if (!filter.isEmpty() && !o.value("contractNo").toString().contains(filter)
                && !o.value("contractName").toString().contains(filter))
                continue;
        }
        out.append(o);
    }
    return out;
}

QJsonArray SeedTradeAccount::positions() const
{
    if (!m_prices)
        return m_positions;
    QJsonArray out;
    for (const QJsonValue& v : m_positions) {
        QJsonObject p = v.toObject();
        const QString code = p.value("innerCode").toString();
        p.insert("currentPrice", m_prices->lastPrice(code));
        // Yesterday's close is the one the snapshot shows.
        p.insert("lastprice", m_prices->priced(m_universe.byCode.value(code)).value("closePrice"));
        seed_trade::refreshPosition(p);
        out.append(p);
    }
    return out;
}

SeedTradeAccount::MoneyTotals SeedTradeAccount::seededTotals(const QString& currency, double cash)
{
    // HKD: 20,000 transferred in and 15,800 of profit taken before today; CNH: one deposit of
    // 80,000, the rest exchanged in.
    if (currency == QLatin1String("HKD"))
        return {seed_trade::money(cash - 20000 - 15800), 20000, 0, 0, 0};
    return {80000, seed_trade::money(cash - 80000), 0, 0, 0};
}

QJsonArray SeedTradeAccount::assets() const
{
    return assetsOf(positions());
}

QJsonArray SeedTradeAccount::assetsOf(const QJsonArray& positions) const
{
    struct Figures {
        double value = 0, valueBoards = 0, holdYk = 0, todayYk = 0, margin = 0;
    } f;
    for (const QJsonValue& v : positions) {
        const QJsonObject p = v.toObject();
        // Valued from the row's own price, quantity and cost in HKD, as a client values the rows
        // it is sent and moves them with the quotes it is sent: the same figures on both sides.
        const double rate = seed_trade::valuationRate(p.value("type").toInt(), p.value("openType").toInt() != 1);
        const double count = p.value("holdCount").toDouble();
        const double value = p.value("currentPrice").toDouble() * count;
        const double hkd = value * rate;
        f.value += hkd;
        if (p.value("stockType").toInt() == 4 || p.value("stockType").toInt() == 5)
            f.valueBoards += hkd;
        f.holdYk += p.value("currentPrice").toDouble() * rate * count - p.value("hkdTotalValue").toDouble();
        // The position's own "今日盈亏": its value now less yesterday's holding at yesterday's
        // close less what today's fills put in (sells take out).
        f.todayYk += (value - p.value("lastprice").toDouble() * p.value("beginCount").toDouble()
                      - p.value("todaybuyvalue").toDouble())
                     * rate;
        // A short's value is negative; its margin is that of its size.
        f.margin += std::abs(hkd) * p.value("marginRate").toDouble();
    }
    const auto totalsOf = [this](const QString& currency) {
        return m_totalsBook ? m_totalsBook(currency) : seededTotals(currency, m_ownCash.value(currency));
    };
    // Every figure follows the definitions the account panel shows: 当前本金 = cash + position
    // profit - frozen, 可用本金 = 当前本金 - 维持保证金, 总盈亏 = 当前本金 - 净入金 + frozen - 净转入,
    // and yesterday's cash is what makes 今日盈亏 the positions' profit of today.
    const auto record = [&](const QString& currency, const Figures& f, double frozen, double wtbzj, double level) {
        const double realcash = seed_trade::money(cashOf(currency));
        const MoneyTotals t = totalsOf(currency);
        const double current = seed_trade::money(realcash + f.holdYk - frozen);
        const double wccash = seed_trade::money(f.margin + wtbzj);
        const double todayYk = seed_trade::money(f.todayYk);
        return QJsonObject{{"accountno", DevAccounts::kDemoAccount},
                           {"currency", currency},
                           {"currentCash", current},
                           {"wccash", wccash},
                           {"fycash", seed_trade::money(current - wccash)},
                           {"netIncome", seed_trade::money(t.netIncome)},
                           {"totalValue", seed_trade::money(f.value)},
                           {"totalValuecy", seed_trade::money(f.valueBoards)},
                           {"riskRate", current > 0 ? std::round(wccash / current * 10000) / 10000 : 0.0},
                           {"totalyk", seed_trade::money(current - t.netIncome + frozen - t.netTransfer)},
                           {"holdyk", seed_trade::money(f.holdYk)},
                           {"todayyk", todayYk},
                           {"realcash", realcash},
                           {"lastdaycash", seed_trade::money(current - todayYk - t.todayDeposit + t.todayWithdrawal - t.todayTransfer)},
                           {"todayDeposit", seed_trade::money(t.todayDeposit)},
                           {"todayWithdrawal", seed_trade::money(t.todayWithdrawal)},
                           {"wtbzj", wtbzj},
                           {"frozencash", frozen},
                           {"levelnum", level},
                           {"lastdayFrozenCash", frozen},
                           {"transfercash", seed_trade::money(t.todayTransfer)},
                           {"totalTransfercash", seed_trade::money(t.netTransfer)}};
    };
    return {record(QStringLiteral("HKD"), f, 2000, 5000, 1), record(QStringLiteral("CNH"), Figures(), 0, 0, 0)};
}

double SeedTradeAccount::spareCash(const QString& currency) const
{
    return seed_trade::spareIn(assets(), currency);
}

double SeedTradeAccount::spareCashIfPricesMove(const QString& currency, double move, const QDateTime& until) const
{
    const QDateTime now = marketNow();
    QJsonArray moved;
    for (const QJsonValue& v : positions()) {
        QJsonObject p = v.toObject();
        if (!SeedQuotes::tradingSpans(p.value("type").toInt(), now, until).isEmpty()) {
            const bool isShort = p.value("holdCount").toDouble() < 0;
            p.insert("currentPrice", p.value("currentPrice").toDouble() * (isShort ? 1 + move : 1 - move));
            seed_trade::refreshPosition(p);
        }
        moved.append(p);
    }
    return seed_trade::spareIn(assetsOf(moved), currency);
}

QJsonObject SeedTradeAccount::rules(qint64 stockId) const
{
    const QString code = m_universe.codeById.value(stockId);
    if (code.isEmpty())
        return {};
    const QJsonObject stock = m_universe.byCode.value(code);
    const int type = stock.value("type").toInt();
    const bool isIndex = std::any_of(m_universe.indexes.begin(), m_universe.indexes.end(),
                                     [&](const QJsonObject& i) { return i.value("id") == stock.value("id"); });
    const qint64 unit = type == 1 ? 100 * (1 + stockId % 5) : type == 3 ? 100 : 1;
    const bool star = type == 3 && stockId % 11 == 0;
    return {{"configId", type},
            {"currency", SeedQuotes::currencyOf(type)},
            {"handsnum", unit},
            {"minValue", star ? 200 : unit},
            {"maxvalue", type == 2 ? 100000 : 1000000},
            {"maxNum", type == 2 ? 2000000 : 10000000},
            {"stockType", star ? 5 : 1},
            {"qifiState", type == 3 ? 1 : 0},
            {"minUnitStr", SeedQuotes::priceBands(type)},
            {"isTradeTime", isIndex ? 0 : 1},
            {"marginRate", type == 1 ? 0.3 : 0.5},
            {"kynum", 0}};
}

std::optional<QJsonObject> SeedTradeAccount::tradableStock(qint64 stockId) const
{
    const QString code = m_universe.codeById.value(stockId);
    if (code.isEmpty())
        return std::nullopt;
    const QJsonObject stock = m_universe.byCode.value(code);
    const bool isIndex = std::any_of(m_universe.indexes.begin(), m_universe.indexes.end(),
                                     [&](const QJsonObject& i) { return i.value("id") == stock.value("id"); });
    if (isIndex || stock.value("state").toInt() != 1)
        return std::nullopt;
    return stock;
}

qint64 SeedTradeAccount::placeOrder(qint64 stockId, int direction, double price, qint64 quantity, double dealPrice,
                                    const QDateTime& now, qint64 algorithmId)
{
    const std::optional<QJsonObject> stock = tradableStock(stockId);
    if (!stock || (direction != 1 && direction != 2) || quantity <= 0)
        return 0;
    const bool filled = dealPrice > 0;
    const qint64 orderNo = m_nextOrder++;
    QJsonObject row = orderRecord(*stock, orderNo, direction, price, quantity, filled ? quantity : 0,
                                  filled ? QStringLiteral("7") : QStringLiteral("1"), now);
    if (filled) {
        row.insert("avgPrice", dealPrice);
        row.insert("dModifyTime", now.toString(kTimeFormat));
        applyFill(*stock, direction, quantity, dealPrice, now);
    }
    m_orders.append(row);
    m_orderAlgo.append(algorithmId);
    return orderNo;
}

bool SeedTradeAccount::fillOrder(qint64 orderNo, double dealPrice, const QDateTime& now)
{
    for (QJsonObject& o : m_orders) {
        if (o.value("orderNo").toInteger() != orderNo)
            continue;
        const std::optional<QJsonObject> stock = tradableStock(o.value("stockId").toInteger());
        if (!stock || o.value("status").toString() != QLatin1String("1") || o.value("dealAmount").toInteger() != 0 || !(dealPrice > 0))
            return false;
        const qint64 quantity = o.value("orderAmount").toInteger();
        o.insert("status", "7");
        o.insert("statusStr", statusText("7"));
        o.insert("dealAmount", quantity);
        o.insert("avgPrice", dealPrice);
        o.insert("dModifyTime", now.toString(kTimeFormat));
        applyFill(*stock, o.value("tradeFlag").toInt(), quantity, dealPrice, now);
        return true;
    }
    return false;
}

const QJsonObject* SeedTradeAccount::order(qint64 orderNo) const
{
    for (const QJsonObject& o : m_orders)
        if (o.value("orderNo").toInteger() == orderNo)
            return &o;
    return nullptr;
}

bool SeedTradeAccount::cancelOrder(qint64 orderNo)
{
    for (QJsonObject& o : m_orders) {
        if (o.value("orderNo").toInteger() != orderNo)
            continue;
        if (!seed_trade::isPending(o.value("status").toString()))
            return false;
        const QString status = o.value("dealAmount").toInteger() > 0 ? QStringLiteral("9") : QStringLiteral("8");
        o.insert("status", status);
        o.insert("statusStr", statusText(status));
        return true;
    }
    return false;
}

// A buy first covers a short position of the stock and a sell first closes a long one; what is
// left opens or adds to a position on the order's side. The cash is the account's principal, which
// 当前本金 adds the open positions' profit to: a fill moves it by the profit a close takes and
// less its commission, in HKD, so 当前本金 moves by the commission alone.
void SeedTradeAccount::applyFill(const QJsonObject& stock, int direction, qint64 quantity, double price,
                                 const QDateTime& when)
{
    const qint64 stockId = stock.value("id").toInteger();
    const int type = stock.value("type").toInt();
    const auto find = [&](int openType) -> qsizetype {
        for (qsizetype i = 0; i < m_positions.size(); ++i) {
            const QJsonObject p = m_positions[i].toObject();
            if (p.value("stockId").toInteger() == stockId && p.value("openType").toInt() == openType)
                return i;
        }
        return -1;
    };
    const int side = direction == 1 ? 1 : 2;
    const qint64 dealt = quantity;
    const double value = price * static_cast<double>(quantity);
    const double fee = seed_trade::feeOf(value);
    double profit = 0;
    if (const qsizetype i = find(side == 1 ? 2 : 1); i >= 0) {
        QJsonObject p = m_positions[i].toObject();
        const qint64 held = std::abs(p.value("holdCount").toInteger());
        const qint64 closed = std::min(held, quantity);
        profit = seed_trade::money((side == 2 ? 1 : -1) * (price - p.value("avgPrice").toDouble()) * static_cast<double>(closed));
        quantity -= closed;
        if (closed == held) {
            m_positions.removeAt(i);
        } else {
            // A long position's closable quantity is positive and falls to 0, a short one's is
            // negative and rises to 0.
            const qint64 available = p.value("availableCount").toInteger();
            p.insert("holdCount", side == 2 ? held - closed : closed - held);
            // Yesterday's holding stays what it was; what the close took out at its price leaves
            // today's net buys, so the position's profit of today still adds up.
            const double moved = price * static_cast<double>(side == 2 ? -closed : closed);
            p.insert("todaybuyvalue", seed_trade::money(p.value("todaybuyvalue").toDouble() + moved));
            p.insert("availableCount", side == 2 ? std::max<qint64>(0, available - closed) : std::min<qint64>(0, available + closed));
            seed_trade::refreshPosition(p);
            m_positions[i] = p;
        }
    }
    double& hkd = cash(QStringLiteral("HKD"));
    hkd = seed_trade::money(hkd + (profit - fee) * seed_trade::hkdRate(type));
    if (m_dealSink)
        m_dealSink(dealRecord(stock, side, dealt, price, fee, profit, when));
    if (quantity == 0)
        return;
    const qint64 opened = side == 1 ? quantity : -quantity;
    QJsonObject p;
    const qsizetype i = find(side);
    if (i >= 0) {
        p = m_positions[i].toObject();
        const qint64 held = std::abs(p.value("holdCount").toInteger());
        const double cost = p.value("avgPrice").toDouble() * static_cast<double>(held) + price * static_cast<double>(quantity);
        p.insert("avgPrice", std::round(cost / static_cast<double>(held + quantity) * 1000) / 1000);
        p.insert("holdCount", p.value("holdCount").toInteger() + opened);
        p.insert("availableCount", p.value("availableCount").toInteger() + opened);
    } else {
        p = QJsonObject{{"no", QStringLiteral("P%1").arg(++m_nextPosition, 4, 10, QLatin1Char('0'))},
                        {"contractNo", stock.value("code")},
                        {"contractName", stock.value("name")},
                        {"openType", side},
                        {"openTypeStr", side == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
                        {"currentPrice", stock.value("lastPrice")},
                        {"rangeNum", 0},
                        {"currency", SeedQuotes::currencyOf(type)},
                        {"avgPrice", price},
                        {"holdCount", opened},
                        {"availableCount", opened},
                        {"marketCode", seed_trade::marketCodeOf(type)},
                        {"stockId", stockId},
                        {"type", type},
                        {"innerCode", stock.value("innerCode")},
                        {"beginCount", 0},
                        {"stockType", 1},
                        {"marginRate", type == 1 ? 0.3 : 0.5},
                        {"lastprice", stock.value("closePrice")},
                        {"todaybuyvalue", 0.0}};
    }
    // What was opened today, at its price: a short's is negative, as its quantity is.
    p.insert("todaybuyvalue", seed_trade::money(p.value("todaybuyvalue").toDouble() + price * static_cast<double>(opened)));
    seed_trade::refreshPosition(p);
    if (i >= 0)
        m_positions[i] = p;
    else
        m_positions.append(p);
}
