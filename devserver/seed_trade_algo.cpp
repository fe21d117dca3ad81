// The demo account's algorithmic orders (TWAP, VWAP, Trigger): taken, cut into slices over their
// window, filled at prices their limits allow, and stopped.
#include "seed_trade.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "live_prices.h"

namespace {
namespace seed_trade_algo {

// When each of `slices` slices of the window from `start` to `end` is due: at even steps of the
// time the market trades within it, so that none falls while the market is shut. None when the
// market never trades within the window.
QList<QDateTime> sliceTimes(int stockType, const QDateTime& start, const QDateTime& end, int slices)
{
    const QList<SeedQuotes::Span> spans = SeedQuotes::tradingSpans(stockType, start, end);
    qint64 trading = 0;
    for (const SeedQuotes::Span& s : spans)
        trading += s.from.secsTo(s.to);
    QList<QDateTime> out;
    if (trading == 0)
        return out;
    qsizetype span = 0;
    qint64 before = 0;  // the trading seconds of the spans before `span`
    for (int k = 0; k < slices; ++k) {
        const qint64 at = trading * k / slices;
        while (at >= before + spans[span].from.secsTo(spans[span].to)) {
            before += spans[span].from.secsTo(spans[span].to);
            ++span;
        }
        out.append(spans[span].from.addSecs(at - before));
    }
    return out;
}

}  // namespace seed_trade_algo
}  // namespace

qint64 SeedTradeAccount::placeAlgo(const QJsonObject& body, const QDateTime& now, QString* why)
{
    const int algoType = body.value("algoType").toInt();
    const QString code = m_universe.codeById.value(body.value("name").toString().toLongLong());
    // The window is given on the broker's clock, as every time the servers read and write.
    const auto brokerMinute = [](const QJsonValue& text) {
        const QDateTime t = QDateTime::fromString(text.toString(), "yyyy-MM-dd HH:mm");
        return t.isValid() ? SeedQuotes::brokerTime(t.date(), t.time()) : QDateTime();
    };
    const QDateTime start = brokerMinute(body.value("startTime"));
    const QDateTime end = brokerMinute(body.value("endTime"));
    const QString num = body.value("num").toString();
    const int tradeType = body.value("tradeType").toInt();
    static const QStringList triggers{">", ">=", "<", "<="};
    if (algoType < 1 || algoType > 3)
        *why = QStringLiteral("算法类型错误");
    else if (code.isEmpty())
        *why = QStringLiteral("商品不存在");
    else if (!start.isValid() || !end.isValid() || end <= start)
        *why = QStringLiteral("执行时间错误");
    else if (!QRegularExpression(QStringLiteral("^[1-9][0-9]*$")).match(num).hasMatch())
        *why = QStringLiteral("数量错误");
    else if (tradeType != 1 && tradeType != 2)
        *why = QStringLiteral("买卖方向错误");
    else if (algoType == 3 && !triggers.contains(body.value("trigger").toString()))
        *why = QStringLiteral("触发条件错误");
    else if (algoType == 3 && !(body.value("triggerPrice").toString().toDouble() > 0))
        *why = QStringLiteral("触发价格错误");
    if (!why->isEmpty())
        return 0;

    const QJsonObject stock = m_universe.byCode.value(code);
    const qint64 id = m_nextAlgo++;
    const qint64 algorithmId = m_nextAlgorithmId++;
    const bool market = body.value("priceType").toInt() == 2;
    const QString algoName = algoType == 1 ? QStringLiteral("TWAP") : algoType == 2 ? QStringLiteral("VWAP") : QStringLiteral("Trigger");
    m_algos.append(QJsonObject{{"id", id},
                               {"uid", algorithmId},
                               {"algoName", algoName},
                               {"name", stock.value("name")},
                               {"code", stock.value("code")},
                               {"innerCode", stock.value("innerCode")},
                               {"price", market ? QStringLiteral("市价") : body.value("price").toString()},
                               {"num", num},
                               {"tradeType", tradeType},
                               {"tradeTypeName", tradeType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")},
                               {"startTime", body.value("startTime")},
                               {"endTime", body.value("endTime")},
                               {"weiTuoRate", "0%"},
                               {"cengJiaoRate", "0%"},
                               {"status", "1"},
                               {"statusName", "待执行"},
                               {"priceTypeName", market ? QStringLiteral("市价") : QStringLiteral("限价")},
                               {"createTime", now.toString(kTimeFormat)},
                               {"mark", ""},
                               {"trigger_condition", algoType == 3 ? body.value("trigger").toString() : QString()},
                               {"trigger_price", algoType == 3 ? body.value("triggerPrice").toString() : QString()}});
    AlgoRun run;
    run.stockId = stock.value("id").toInteger();
    run.direction = tradeType;
    const double limit = body.value("price").toString().toDouble();
    run.price = !market && limit > 0 ? limit : rivalPrice(stock, tradeType, market && body.value("price").toString() == QLatin1String("2") ? 2 : 1);
    // A market order names the opposite level its slices meet ("1" or "2").
    if (market)
        run.rivalLevel = body.value("price").toString() == QLatin1String("2") ? 2 : 1;
    else if (!(limit > 0))
        run.rivalLevel = 1;
    if (algoType == 3) {
        run.trigger = body.value("trigger").toString();
        run.triggerPrice = body.value("triggerPrice").toString().toDouble();
    }
    run.created = now;
    run.start = start;
    run.end = end;
    run.total = num.toLongLong();
    // Up to five slices of about a thousand shares or more, each whole board lots (so never more
    // slices than lots); a Trigger order's are timed once it triggers.
    run.lot = std::max<qint64>(1, rules(run.stockId).value("handsnum").toInteger());
    run.slices = static_cast<int>(std::clamp<qint64>((run.total + 999) / 1000, 1, std::clamp<qint64>(run.total / run.lot, 1, 5)));
    if (algoType != 3)
        run.sliceTimes = seed_trade_algo::sliceTimes(stock.value("type").toInt(), start, end, run.slices);
    m_algoRuns.append(run);
    advanceAlgo(m_algos.last(), m_algoRuns.last(), now);
    return id;
}

void SeedTradeAccount::advanceAlgos(const QDateTime& now)
{
    for (int i = 0; i < m_algos.size(); ++i)
        advanceAlgo(m_algos[i], m_algoRuns[i], now);
}

double SeedTradeAccount::priceOf(const QJsonObject& stock) const
{
    return m_prices ? m_prices->lastPrice(stock.value("innerCode").toString()) : stock.value("lastPrice").toDouble();
}

double SeedTradeAccount::rivalPrice(const QJsonObject& stock, int direction, int level) const
{
    const QJsonObject priced = m_prices ? m_prices->priced(stock) : stock;
    const SeedQuotes::BestPrices best = SeedQuotes::bestPrices(priced);
    const double step = best.ask - best.bid;
    const double price = direction == 1 ? best.ask + (level - 1) * step : std::max(step, best.bid - (level - 1) * step);
    return std::round(price * 10000) / 10000;
}

void SeedTradeAccount::advanceAlgo(QJsonObject& row, AlgoRun& run, const QDateTime& now)
{
    if (run.stopped || now < run.start)
        return;
    const bool over = now >= run.end;
    const std::optional<QJsonObject> stock = tradableStock(run.stockId);
    if (!run.trigger.isEmpty() && !run.triggered) {
        const double last = stock ? priceOf(*stock) : 0.0;
        const QString& c = run.trigger;
        // Compared in whole millionths, as prices against steps are.
        const qint64 a = std::llround(last * 1e6);
        const qint64 b = std::llround(run.triggerPrice * 1e6);
        const bool met = last > 0 && ((c == ">" && a > b) || (c == ">=" && a >= b) || (c == "<" && a < b) || (c == "<=" && a <= b));
        // The price counts only while the window lasts: a look after its end finds it over.
        if (over) {
            run.stopped = true;
            row.insert("status", "4");
            row.insert("statusName", "已终止");
            row.insert("mark", "未触发");
        }
        if (over || !met)
            return;
        // The window's slices run from the moment the price met the trigger.
        run.triggered = true;
        run.start = std::max(run.start, now);
        run.sliceTimes = seed_trade_algo::sliceTimes(stock->value("type").toInt(), run.start, run.end, run.slices);
    }
    if (stock)
        runSlices(row, run, *stock, now, over);

    const auto rate = [&](qint64 part) {
        return QStringLiteral("%1%").arg(std::round(100.0 * static_cast<double>(part) / static_cast<double>(std::max<qint64>(1, run.total))));
    };
    row.insert("weiTuoRate", rate(run.placedQty));
    row.insert("cengJiaoRate", rate(run.filledQty));
    // Its window over, the order is done when all of it has dealt, and ended with what has not.
    const bool done = run.filledQty >= run.total;
    row.insert("status", !over ? "2" : done ? "3" : "4");
    row.insert("statusName", !over ? "执行中" : done ? "已完成" : "已终止");
    if (over && !done)
        row.insert("mark", "执行时间结束");
    if (over)
        run.stopped = true;
}

void SeedTradeAccount::runSlices(const QJsonObject& row, AlgoRun& run, const QJsonObject& stock, const QDateTime& now, bool over)
{
    const int type = stock.value("type").toInt();
    while (run.placed < run.sliceTimes.size()) {
        // A slice is sent when it is due, but not before its order was posted nor while its market
        // is shut; one that could be sent only once the window is over never is.
        const QDateTime when = SeedQuotes::tradesFrom(type, std::max(run.sliceTimes[run.placed], run.created));
        if (when >= run.end || when > now)
            break;
        // The order's whole lots shared out evenly; the last slice takes what is left, whole lots
        // when the order is.
        const qint64 lots = run.total / run.lot;
        const qint64 qty = run.placed + 1 == run.slices
                               ? run.total - run.placedQty
                               : (lots * (run.placed + 1) / run.slices - lots * run.placed / run.slices) * run.lot;
        ++run.placed;
        run.placedQty += qty;
        const qint64 orderNo = m_nextOrder++;
        run.resting.append(Slice{orderNo, when, false});
        m_orders.append(orderRecord(stock, orderNo, run.direction, run.price, qty, 0, QStringLiteral("1"), when));
        m_orderAlgo.append(row.value("uid").toInteger());
        noteChanged(orderNo);
    }

    // The slices deal in the order they were sent: each as it is sent, or, when its limit kept it
    // out, at a later moment within the window that its market trades and its limit allows the
    // price. Those still resting when the window is over are cancelled.
    QList<Slice> resting;
    for (const Slice& slice : std::as_const(run.resting)) {
        const auto o = std::find_if(m_orders.begin(), m_orders.end(),
                                    [&](const QJsonObject& r) { return r.value("orderNo").toInteger() == slice.orderNo; });
        // Gone from the book: cancelled.
        if (o == m_orders.end() || o->value("status").toString() != QLatin1String("1"))
            continue;
        const auto cancel = [&] {
            o->insert("status", "8");
            o->insert("statusStr", statusText("8"));
            noteChanged(slice.orderNo);
        };
        if (slice.tried && over) {
            cancel();
            continue;
        }
        if (slice.tried && !SeedQuotes::isTrading(type, now)) {
            resting.append(slice);
            continue;
        }
        const QDateTime at = slice.tried ? now : slice.sent;
        const qint64 qty = o->value("orderAmount").toInteger();
        const double limit = o->value("orderPrice").toDouble();
        // A slice trades at the market: its opposite level of the moment (the level a market
        // order names, else the first). A limited slice trades only when that price is within its
        // limit; the seeded history dealt at its limit.
        double price = limit;
        if (!m_seeding) {
            price = rivalPrice(stock, run.direction, std::max(1, run.rivalLevel));
            const qint64 p = std::llround(price * 1e6), l = std::llround(limit * 1e6);
            if (run.rivalLevel == 0 && (run.direction == 1 ? p > l : p < l)) {
                if (over)
                    cancel();
                else
                    resting.append(Slice{slice.orderNo, slice.sent, true});
                continue;
            }
        }
        noteChanged(slice.orderNo);
        // A buy the account cannot pay for is void.
        if (!m_seeding && !canAfford(stock, run.direction, price, qty)) {
            o->insert("status", "5");
            o->insert("statusStr", statusText("5"));
            o->insert("dModifyTime", at.toString(kTimeFormat));
            continue;
        }
        o->insert("status", "7");
        o->insert("statusStr", statusText("7"));
        o->insert("dealAmount", qty);
        o->insert("avgPrice", price);
        o->insert("dModifyTime", at.toString(kTimeFormat));
        run.filledQty += qty;
        if (!m_seeding) {
            applyFill(stock, run.direction, qty, price, at);
            m_changes.filled = true;
        }
    }
    run.resting = resting;
}

QJsonArray SeedTradeAccount::algoOrders(int algoType, const QDateTime& now)
{
    advanceAlgos(now);
    static const QStringList names{"", "TWAP", "VWAP", "Trigger"};
    QJsonArray out;
    for (const QJsonObject& a : std::as_const(m_algos)) {
        if (algoType >= 1 && algoType <= 3 && a.value("algoName").toString() != names[algoType])
            continue;
        out.append(a);
    }
    return out;
}

bool SeedTradeAccount::stopAlgo(qint64 id, int stopType)
{
    for (int n = 0; n < m_algos.size(); ++n) {
        QJsonObject& a = m_algos[n];
        if (a.value("id").toInteger() != id)
            continue;
        advanceAlgo(a, m_algoRuns[n], marketNow());
        // One that has ended (its window over, or stopped before) stays as it ended.
        if (m_algoRuns[n].stopped)
            return true;
        m_algoRuns[n].stopped = true;
        a.insert("status", stopType == 2 ? "5" : "4");
        a.insert("statusName", stopType == 2 ? "已终止并撤单" : "已终止");
        a.insert("mark", stopType == 2 ? "用户终止并撤单" : "用户终止");
        if (stopType == 2) {
            const qint64 algorithmId = a.value("uid").toInteger();
            for (int i = 0; i < m_orders.size(); ++i) {
                if (m_orderAlgo[i] == algorithmId && m_orders[i].value("status").toString() == QLatin1String("1")) {
                    m_orders[i].insert("status", "8");
                    m_orders[i].insert("statusStr", statusText("8"));
                    noteChanged(m_orders[i].value("orderNo").toInteger());
                }
            }
        }
        return true;
    }
    return false;
}
