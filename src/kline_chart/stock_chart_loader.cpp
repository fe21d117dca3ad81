/*
 * Fetches the snapshot, sessions and bars of the shown stock and writes them into the shared
 * StockChartState, from which StockChartFeed builds the charts. Each request method reads the
 * shown stock, takes a tag from begin(), sends the request, and lets the reply through only if
 * stillShown() or stillShownOnTab() agrees. Sessions and tab data may arrive in either order, so
 * each handler stores its part and then tries to build; the owner redraws when a build succeeds.
 * load() must come before selectTab(), because it empties the chart inputs. The one-second timer
 * and the incoming quotes both run followClock(), which starts the reload when the day turns.
 */
#include "kline_chart/stock_chart_loader.h"

#include <utility>

#include "common/base_logic.h"
#include "common/market_clock.h"
#include "common/quote_fields.h"
#include "kline_chart/stock_chart_feed.h"
#include "kline_chart/stock_chart_state.h"
#include "kline_chart/stock_chart_tabs.h"
#include "services/api/market_api.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/quote_stamp.h"

namespace {
namespace stock_chart_loader {

// The sessions of a stock are asked for with its group, 3.
constexpr qint64 kLoaderStockGroup = 3;
// How often the clock is asked whether the day or the session has changed while no quote comes.
constexpr int kClockCheckMs = 1000;

// The kinds under which ReplySequence tells newer requests from older ones. All K-line tabs share
// one kind, so asking for another period outdates the request before it, while a snapshot or
// session request leaves it alone.
const QString kTick = QStringLiteral("tick");
const QString kTradeTime = QStringLiteral("trade_time");
const QString kKLine = QStringLiteral("kline");
const QString kMinuteChartKind = QStringLiteral("minute");

void toastMsg(const BaseResponse& reply)
{
    Overlay::current().toast(reply.msg);
}

// Keeps order and length, so quantity i still belongs to price i and an empty side stays empty. A
// double holds whole numbers exactly up to 2^53.
QList<double> quantities(const QList<qint64>& list)
{
    QList<double> out;
    out.reserve(list.size());
    for (qint64 qty : list)
        out.append(static_cast<double>(qty));
    return out;
}

}  // namespace stock_chart_loader
}  // namespace

// Only prepares the timer; load() starts it. The owner is the context of the connection, so the
// ticks stop reaching the lambda once the owner is destroyed. State and feed are held by reference
// and must outlive the loader.
StockChartLoader::StockChartLoader(BaseLogic& owner, StockChartState& state, StockChartFeed& feed,
                                   std::function<StockInfo*()> shown, const QString& logName, const Parts& parts)
    : m_owner(owner), m_state(state), m_feed(feed), m_shown(std::move(shown)), m_logName(logName), m_parts(parts)
{
    m_clockTimer.setInterval(stock_chart_loader::kClockCheckMs);
    QObject::connect(&m_clockTimer, &QTimer::timeout, &m_owner, [this] { followClock(); });
}

// Reply handlers ask for the type here because the tag does not carry it; 0 stands for no stock.
int StockChartLoader::shownType() const
{
    const StockInfo* stock = m_shown();
    return stock ? stock->type : 0;
}

// Records the stock, tab and tab set at the moment of sending, so call it right before the request
// goes out. A later begin() of the same kind makes this ticket an old one.
StockChartLoader::Tag StockChartLoader::begin(const QString& kind)
{
    const StockInfo* stock = m_shown();
    Tag tag;
    tag.ticket = m_replies.begin(&m_owner, kind);
    tag.innerCode = stock ? stock->innerCode : QString();
    tag.tab = m_state.kChartSelectedType;
    tag.isIndex = m_state.isIndex;
    return tag;
}

bool StockChartLoader::stillShown(const QString& kind, const Tag& tag)
{
    // The ticket is ended first, whatever the stock check says, so a dropped reply does not leave
    // its request open. Both conditions are needed: a reply can be the newest of its kind and
    // still belong to a stock that is no longer shown.
    const bool newest = m_replies.finish(&m_owner, kind, tag.ticket);
    const StockInfo* stock = m_shown();
    const bool shown = stock && stock->innerCode == tag.innerCode;
    if (!newest || !shown)
        Console::print(QStringLiteral("%1: dropped a %2 reply of %3 (%4)")
                           .arg(m_logName, kind, tag.innerCode,
                                newest ? QStringLiteral("another stock is shown")
                                       : QStringLiteral("a newer request was made")));
    return newest && shown;
}

bool StockChartLoader::stillShownOnTab(const QString& kind, const Tag& tag)
{
    if (!stillShown(kind, tag))
        return false;
    // The tab number alone is not enough: tab 6 means day bars (24) for a stock but month bars
    // (720) for an index. The ticket is already ended by stillShown(), so a handler calls one of
    // the two checks, not both.
    if (tag.tab == m_state.kChartSelectedType && tag.isIndex == m_state.isIndex)
        return true;
    Console::print(QStringLiteral("%1: dropped a %2 reply of %3 (another chart tab is shown)")
                       .arg(m_logName, kind, tag.innerCode));
    return false;
}

void StockChartLoader::finish(const QString& kind, const Tag& tag)
{
    m_replies.finish(&m_owner, kind, tag.ticket);
}

void StockChartLoader::load()
{
    const StockInfo* stock = m_shown();
    if (!stock)
        return;
    m_state.decimals = StockChartTabs::chartDecimals(stock->type, stock->stockType.value_or(0));
    // Must run before the snapshot is asked for: it forgets the newest stamp taken, against which
    // the snapshot's own stamp is later compared.
    m_day.start(*stock);
    // Starting a running QTimer would restart its interval, so a repeated load leaves it alone.
    if (!m_clockTimer.isActive())
        m_clockTimer.start();
    getStockTick(stock->innerCode);
    // The built chart models are dropped here and not in askSessions(), so choosing a stock blanks
    // the chart while reloadDay() keeps the old one on screen until new data is in.
    m_state.sessionTable = SessionTable();
    m_state.minuteParamInfo.reset();
    m_state.kLineParamInfo.reset();
    askSessions();
}

void StockChartLoader::reloadDay()
{
    askSessions();
    // Selecting the current tab again only repeats its request, and the new ticket outdates an
    // earlier one of the same kind still on its way.
    selectTab(m_state.kChartSelectedType);
}

bool StockChartLoader::admitQuote(std::optional<qint64> time)
{
    const StockInfo* stock = m_shown();
    if (!stock)
        return false;
    // A stock chosen while its screen was hidden is not loaded yet, but its quotes still count.
    if (!m_day.isFor(*stock))
        m_day.start(*stock);
    // The clock goes before the quote, so that the first quote after a day's turn is judged
    // against the new day and not the old one.
    followClock();
    return m_day.take(time);
}

void StockChartLoader::reloadStaleData()
{
    // Without sessions a load is on its way (the day's turn asked for it): its data is the answer.
    if (m_state.tradingTime.isEmpty())
        return;
    // A true answer also marks the day as reloaded, so ask only when the reload follows at once.
    // The check for sessions stands above it so that a load already on its way does not use up the
    // day's single reload.
    if (m_day.startsDataReload()) {
        Console::print(QStringLiteral("%1: the chart of %2 is of a day before %3, reloading")
                           .arg(m_logName, m_shown() ? m_shown()->innerCode : QString(),
                                m_day.day().toString(Qt::ISODate)));
        reloadDay();
    }
}

void StockChartLoader::followClock()
{
    const StockInfo* stock = m_shown();
    if (!stock || !m_day.isFor(*stock))
        return;
    // follow() has already moved the day when it returns true, so one turn causes one reload,
    // however often the clock is asked.
    if (m_day.follow()) {
        Console::print(QStringLiteral("%1: the market's day of %2 is now %3, reloading the chart")
                           .arg(m_logName, stock->innerCode, m_day.day().toString(Qt::ISODate)));
        reloadDay();
    }
    // Runs on every tick, not just after a turn, because the session text changes within a day
    // too; only the quote part is redrawn for it.
    if (m_feed.followSession(m_state, MarketClock::nowMillis(), stock->type))
        m_owner.update(m_parts.quote);
}

void StockChartLoader::askSessions()
{
    m_state.tradingTime.clear();
    m_state.respStockKLine.reset();
    m_state.respStockMinute.reset();
    getTradeTime();
}

void StockChartLoader::selectTab(int tab)
{
    m_state.kChartSelectedType = tab;
    // klineType() gives 0 for a tab outside 1 to 6, and then the tab is selected but nothing is
    // requested.
    if (tab == StockChartTabs::kMinuteTab)
        getMinuteData();
    else if (const int klineType = StockChartTabs::klineType(tab, m_state.isIndex))
        getKLineData(klineType);
}

void StockChartLoader::getStockTick(const QString& innerCode)
{
    const StockInfo* shown = m_shown();
    if (!shown)
        return;
    ReqStockTick request;
    request.businType = StockChartTabs::businessType(shown->type);
    // The code goes out with a trailing comma here, while the minute and K-line requests send it
    // bare. The tag takes its code from the shown stock, so `innerCode` has to be that stock's.
    request.contractNo = innerCode + QLatin1Char(',');
    const Tag tag = begin(stock_chart_loader::kTick);
    MarketApi::getStockTick(
        &m_owner, request,
        [this, tag](const RespStockTick& reply) {
            if (!stillShown(stock_chart_loader::kTick, tag))
                return;
            // stillShown() has just found a stock here, so the pointer is not null. It is fetched
            // anew because the one read before sending may be out of date by now.
            StockInfo& stock = *m_shown();
            for (const TickInfo& row : reply.data) {
                if (row.contractNo1 != stock.innerCode)
                    continue;
                // Live quotes newer than the snapshot may have come while it was on its way.
                if (m_day.isFor(stock) && !m_day.takeSnapshot(QuoteStamp::toMillis(row.tapidtstamp, m_feed.zone())))
                    continue;
                QuoteFields::fromTick(stock, row);
                StockInfo::Quote& part = stock.editQuote();
                // Has to follow fromTick(), so that the book sides as received, empty ones
                // included, are what remains.
                if (m_keepEmptyBook) {
                    part.bidPrices = row.qBidPrice;
                    part.bidQtys = stock_chart_loader::quantities(row.qBidQty);
                    part.askPrices = row.qAskPrice;
                    part.askQtys = stock_chart_loader::quantities(row.qAskQty);
                }
                part.averagePrice = row.qAveragePrice;
                // A ratio the snapshot leaves out is unknown ("--"), not 0.
                part.entrustRate = row.qEntrustRate;
                part.turnoverRatio = row.qTurnoverRatio;
                // Unlike the ratios around it, a missing turnover is stored as 0.
                part.totalTurnover = row.qTotalTurnover.value_or(0);
                part.volRatio = row.qVolRatio;
                part.amplitude = row.qAmplitude;
                part.circulationAmount = row.qCirculationAmount;
                part.moneyType = row.qMoneyType;
            }
            m_owner.update(m_parts.quote);
        },
        [this, tag](const BaseResponse& failure) {
            if (stillShown(stock_chart_loader::kTick, tag))
                stock_chart_loader::toastMsg(failure);
        },
        true);
}

void StockChartLoader::getTradeTime()
{
    const StockInfo* stock = m_shown();
    if (!stock)
        return;
    ReqTradeTime request;
    request.type = stock_chart_loader::kLoaderStockGroup;
    request.id = QString::number(stock->id);
    const Tag tag = begin(stock_chart_loader::kTradeTime);
    MarketApi::getTradeTime(
        &m_owner, request,
        [this, tag](const BaseResponse& reply) {
            // Sessions belong to the stock and not to a tab, so changing tabs in the meantime does
            // not drop this reply.
            if (!stillShown(stock_chart_loader::kTradeTime, tag))
                return;
            if (!reply.data.isString())
                Console::print(QStringLiteral("%1: trading time of %2 is not a text, no chart").arg(m_logName, tag.innerCode));
            // The market's time, as the servers last told it (the computer's until they have).
            m_feed.setTradingTime(m_state, reply.data.toString(), MarketClock::nowMillis(), shownType());
            // Both builds run before the results are joined; written straight into the ||, a
            // successful minute build would skip the K-line one. Whichever tab data arrived before
            // the sessions gets its chart here.
            const bool minute = m_feed.setMinuteDate(m_state);
            const bool kLine = m_feed.setKLineData(m_state, shownType());
            if (minute || kLine)
                m_owner.update(m_parts.chart);
        },
        {});
}

void StockChartLoader::getKLineData(int klineType)
{
    const StockInfo* stock = m_shown();
    if (!stock)
        return;
    ReqStockKLine request;
    request.businType = StockChartTabs::businessType(stock->type);
    request.contractNo = stock->innerCode;
    request.klineType = klineType;
    request.limit = 200;
    const Tag tag = begin(stock_chart_loader::kKLine);
    MarketApi::getKLineData(
        &m_owner, request,
        [this, tag](const RespStockKLine& reply) {
            if (!stillShownOnTab(stock_chart_loader::kKLine, tag))
                return;
            // Stored even if the build fails for want of sessions, since getTradeTime()'s handler
            // tries again with it.
            m_state.respStockKLine = reply;
            if (m_feed.setKLineData(m_state, shownType()))
                m_owner.update(m_parts.chart);
        },
        [this, tag](const BaseResponse& failure) {
            // The failure path makes the same check: it ends the ticket and keeps an error about a
            // tab already left from popping up.
            if (stillShownOnTab(stock_chart_loader::kKLine, tag))
                stock_chart_loader::toastMsg(failure);
        });
}

void StockChartLoader::getMinuteData()
{
    const StockInfo* stock = m_shown();
    if (!stock)
        return;
    ReqStockMinute request;
    request.businType = StockChartTabs::businessType(stock->type);
    request.contractNo = stock->innerCode;
    const Tag tag = begin(stock_chart_loader::kMinuteChartKind);
    MarketApi::getMinuteData(
        &m_owner, request,
        [this, tag](const RespStockMinute& reply) {
            if (!stillShownOnTab(stock_chart_loader::kMinuteChartKind, tag))
                return;
            // As with K-lines, the reply waits in the state when the sessions are not in yet.
            m_state.respStockMinute = reply;
            if (m_feed.setMinuteDate(m_state))
                m_owner.update(m_parts.chart);
        },
        [this, tag](const BaseResponse& failure) {
            if (stillShownOnTab(stock_chart_loader::kMinuteChartKind, tag))
                stock_chart_loader::toastMsg(failure);
        });
}
