#include "kline_chart/stock_chart_feed.h"

#include <utility>

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include "kline_chart/stock_chart_state.h"
#include "kline_chart/stock_chart_tabs.h"
#include "kline_chart/tz_chart_data_util.h"
#include "services/bean/stock_info.h"
#include "utils/common/console.h"
#include "utils/common/trading_day.h"

namespace {
namespace stock_chart_feed {

constexpr qint64 kMinute = 60000;
constexpr qint64 kHour = 60 * kMinute;

// The minute chart and the one-minute buckets count in key 1, without the market's own rules.
constexpr int kMinuteKey = 1;
constexpr int kMinuteType = 0;

}  // namespace stock_chart_feed
}  // namespace

StockChartFeed::StockChartFeed(const QTimeZone& zone) : m_zone(zone) {}

void StockChartFeed::setZone(const QTimeZone& zone)
{
    m_zone = zone;
    m_cache.valid = false;
}

QString StockChartFeed::formatTime(qint64 time) const
{
    return QDateTime::fromMSecsSinceEpoch(time, m_zone).toString(QStringLiteral("yyyyMMddHHmmss"));
}

void StockChartFeed::setTradingTime(StockChartState& state, const QString& text, qint64 now, int type)
{
    state.tradingTime = TZDataUtil::validTradingTime(text);
    state.sessionTable = TZDataUtil::buildSessionTable(state.tradingTime);
    state.currentSession = sessionAt(state.tradingTime, now, type);
    m_sessionMinute = TZDataUtil::floorDiv(now, stock_chart_feed::kMinute);
    m_cache.valid = false;
}

QString StockChartFeed::sessionAt(const QString& tradingTime, qint64 now, int type) const
{
    // The sessions are minutes of the day; a weekend of the market's own clock has none. A United
    // States session past Hong Kong's midnight on a Saturday is still Friday's in New York.
    const TradingDay::Market market = TradingDay::ofType(type).value_or(TradingDay::Market::HongKong);
    if (TradingDay::calendarDay(market, now).dayOfWeek() > 5)
        return {};
    return TZDataUtil::getChangci(tradingTime, now, m_zone);
}

bool StockChartFeed::followSession(StockChartState& state, qint64 now, int type)
{
    const qint64 minute = TZDataUtil::floorDiv(now, stock_chart_feed::kMinute);
    if (state.tradingTime.isEmpty() || m_sessionMinute == minute)
        return false;
    m_sessionMinute = minute;
    QString session = sessionAt(state.tradingTime, now, type);
    if (session == state.currentSession)
        return false;
    state.currentSession = std::move(session);
    return true;
}

std::optional<qint64> StockChartFeed::bucketEnd(const StockChartState& state, qint64 time, int key, int type) const
{
    if (type == 1 && key == 5)
        return TZDataUtil::calTime2(state.tradingTime, time, key, state.sessionTable.map, m_zone);
    if (type == 2 && key == 5)
        return TZDataUtil::calTime3(time, key, state.sessionTable.map, m_zone);
    return TZDataUtil::calTime(state.tradingTime, time, key, type, m_zone);
}

StockChartFeed::Bucket StockChartFeed::bucketOf(const StockChartState& state, qint64 time, int key, int type)
{
    // Day bars keep the quote's own time, so nothing about them is per minute.
    if (key == StockChartTabs::kDayKey)
        return {time, false};
    const qint64 minute = TZDataUtil::floorDiv(time, stock_chart_feed::kMinute);
    if (m_cache.valid && m_cache.minute == minute && m_cache.key == key && m_cache.type == type)
        return m_cache.bucket;
    Bucket bucket;
    bucket.end = bucketEnd(state, time, key, type);
    bucket.outside = bucket.end && TZDataUtil::isTimeOut(state.tradingTime, *bucket.end, m_zone);
    m_cache = {true, minute, key, type, bucket};
    return bucket;
}

bool StockChartFeed::setKLineData(StockChartState& state, int type)
{
    if (state.tradingTime.isEmpty() || !state.respStockKLine || state.kChartSelectedType == StockChartTabs::kMinuteTab)
        return false;
    const int key = StockChartTabs::periodKey(state.kChartSelectedType, state.isIndex);
    if (key == 0)
        return false;
    m_cache.valid = false;
    KLineChartParamInfo model;
    model.chartType = m_fixedChartType.value_or(key);
    m_kLineKey = key;
    m_kLineDaily = StockChartTabs::isDayTab(state.kChartSelectedType, state.isIndex);
    QStringList records;
    records.reserve(state.respStockKLine->data.size());
    for (const KLineStrInfo& record : std::as_const(state.respStockKLine->data))
        records.append(record.strkline);
    model.list = TZDataUtil::parseKLineList(records, m_zone);
    model.decimals = state.decimals;

    // The server's last bar carries the time of the latest deal: it is moved to the end of its
    // bucket (the time the finished bar will have), or left out when it lies outside the sessions.
    if (model.list.size() >= 2) {
        KLineInfo& last = model.list.last();
        const KLineInfo& before = model.list.at(model.list.size() - 2);
        if (key == StockChartTabs::kDayKey || !TZDataUtil::isTimeOut(state.tradingTime, last.time, m_zone)) {
            const int m1 = TZDataUtil::getMinuteCountByMilliseconds(before.time, m_zone);
            const int m2 = TZDataUtil::getMinuteCountByMilliseconds(last.time, m_zone);
            const std::optional<qint64> t = bucketEnd(state, last.time, key, type);
            if (t && (m1 == m2 || TZDataUtil::floorMod(*t - last.time, stock_chart_feed::kMinute) != 0)) {
                last.time = *t;
                last.date = formatTime(*t);
            }
        } else {
            model.list.removeLast();
        }
    }
    m_indicators.reset(model.list);
    state.kLineParamInfo = std::move(model);
    return true;
}

bool StockChartFeed::setMinuteDate(StockChartState& state)
{
    if (state.tradingTime.isEmpty() || !state.respStockMinute
        || state.kChartSelectedType != StockChartTabs::kMinuteTab)
        return false;
    if (state.respStockMinute->data.isEmpty())
        return false;
    m_cache.valid = false;
    MinuteChartParamInfo model = TZDataUtil::parseMinuteStr(state.respStockMinute->data.first().strkline, m_zone);
    model.tradingTime = state.tradingTime;
    model.total = state.sessionTable.total;
    model.map = state.sessionTable.map;
    model.decimals = state.decimals;
    QList<MinuteInfo>& list = model.list;
    // The server's last point is stamped with the latest deal; when it shares its minute with the
    // point before, it is moved to the end of that minute.
    if (list.size() >= 2
        && TZDataUtil::getMinuteCountByMilliseconds(list.last().time, m_zone)
               == TZDataUtil::getMinuteCountByMilliseconds(list.at(list.size() - 2).time, m_zone)) {
        MinuteInfo& last = list.last();
        last.time = TZDataUtil::calTime(state.tradingTime, last.time, stock_chart_feed::kMinuteKey, stock_chart_feed::kMinuteType, m_zone);
        last.date = formatTime(last.time);
    }
    TZDataUtil::calcMinuteRSI(list);
    state.minuteParamInfo = std::move(model);
    return true;
}

QDate StockChartFeed::tradingDay(int type, qint64 time)
{
    const TradingDay::Market market = TradingDay::ofType(type).value_or(TradingDay::Market::HongKong);
    const qint64 hour = TZDataUtil::floorDiv(time, stock_chart_feed::kHour);
    if (m_dayCache.day.isValid() && m_dayCache.market == market && m_dayCache.hour == hour)
        return m_dayCache.day;
    const QDate day = TradingDay::of(market, time);
    m_dayCache = {market, hour, day};
    return day;
}

QDate StockChartFeed::dayBarDay(int type, qint64 time)
{
    const QDateTime stamped = QDateTime::fromMSecsSinceEpoch(time, m_zone);
    if (stamped.time() == QTime(0, 0))
        return TradingDay::weekdayOnOrBefore(stamped.date());
    return tradingDay(type, time);
}

void StockChartFeed::doUpdate(const KLineInfo& n, KLineInfo& last)
{
    last.volume += n.volume;
    if (n.high > last.high)
        last.high = n.high;
    if (n.low < last.low)
        last.low = n.low;
    last.close = n.close;
}

StockChartFeed::ChartUpdate StockChartFeed::updateKLineData(StockChartState& state, const StockInfo& stock,
                                                            std::optional<qint64> quoteTime)
{
    if (state.kChartSelectedType == StockChartTabs::kMinuteTab || !state.kLineParamInfo
        || state.kLineParamInfo->list.isEmpty() || !quoteTime)
        return ChartUpdate::Unchanged;
    const int key = m_kLineKey;
    QList<KLineInfo>& list = state.kLineParamInfo->list;
    KLineInfo& last = list.last();
    // A day bar takes no price of another trading day: the new day's bar, with its own open, comes
    // from the server.
    if (m_kLineDaily && tradingDay(stock.type, *quoteTime) > dayBarDay(stock.type, last.time))
        return ChartUpdate::NextDay;
    const Bucket bucket = bucketOf(state, *quoteTime, key, stock.type);
    // 0: before the first session of the day, which no bar holds.
    if (!bucket.end || (key != StockChartTabs::kDayKey && *bucket.end == 0))
        return ChartUpdate::Unchanged;
    KLineInfo n;
    n.open = n.high = n.low = n.close = stock.lastPrice;
    n.volume = static_cast<qint64>(stock.quote().lastQty.value_or(0));
    n.time = *bucket.end;

    if (key == StockChartTabs::kDayKey) {
        doUpdate(n, last);
    } else if (bucket.outside) {
        return ChartUpdate::Unchanged;
    } else if (n.time > last.time) {
        n.date = formatTime(n.time);
        list.append(std::move(n));
    } else {
        doUpdate(n, last);
    }
    m_indicators.update(list);
    return ChartUpdate::Changed;
}

StockChartFeed::ChartUpdate StockChartFeed::updateMinuteData(StockChartState& state, const StockInfo& stock,
                                                             std::optional<qint64> quoteTime)
{
    if (state.kChartSelectedType != StockChartTabs::kMinuteTab || !state.minuteParamInfo
        || state.minuteParamInfo->list.isEmpty() || !quoteTime)
        return ChartUpdate::Unchanged;
    QList<MinuteInfo>& list = state.minuteParamInfo->list;
    MinuteInfo& last = list.last();

    // A point's time is its minute's end on the broker's clock: a United States point stamped
    // 00:30 in Hong Kong is of the New York day before, as the quotes of that session are.
    if (tradingDay(stock.type, *quoteTime) > tradingDay(stock.type, last.time))
        return ChartUpdate::NextDay;

    const Bucket bucket = bucketOf(state, *quoteTime, stock_chart_feed::kMinuteKey, stock_chart_feed::kMinuteType);
    // 0: before the first session of the day.
    if (!bucket.end || *bucket.end == 0)
        return ChartUpdate::Unchanged;
    MinuteInfo n;
    n.price = stock.lastPrice;
    n.volume = static_cast<qint64>(stock.quote().lastQty.value_or(0));
    n.change = stock.riseNum;
    n.changePercent = stock.risePercent;
    n.averagePrice = stock.quote().averagePrice.value_or(0);
    n.time = *bucket.end;
    if (last.time < n.time) {
        Console::print(QStringLiteral("新点"));
        n.date = formatTime(n.time);
        list.append(std::move(n));
    } else {
        last.price = n.price;
        last.change = n.change;
        last.changePercent = n.changePercent;
        last.averagePrice = n.averagePrice;
        last.volume += n.volume;
        // The point keeps its time: a quote of an earlier minute must not move it back, or the
        // line would be drawn back across the chart.
    }
    TZDataUtil::calcMinuteRSI(list);
    return ChartUpdate::Changed;
}
