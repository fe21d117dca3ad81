#include "common/market_clock.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>

#include <QTime>
#include <QTimeZone>

#include "services/api/market_api.h"
#include "services/bean/reference_data.h"
#include "utils/common/quote_stamp.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace market_clock {
MarketClock* g_installed = nullptr;

const QTimeZone& hongKong()
{
    return TradingDay::zone(TradingDay::Market::HongKong);
}

qint64 computerSteady()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace market_clock
}  // namespace

MarketClock::MarketClock(Ticks steady, Ticks wall, QObject* parent)
    : QObject(parent), m_steady(std::move(steady)), m_wall(std::move(wall))
{
}

MarketClock::~MarketClock()
{
    if (market_clock::g_installed == this)
        market_clock::g_installed = nullptr;
}


void MarketClock::install(MarketClock* clock)
{
    market_clock::g_installed = clock;
}

qint64 MarketClock::steadyMillis()
{
    return market_clock::g_installed ? market_clock::g_installed->steady() : market_clock::computerSteady();
}

qint64 MarketClock::nowMillis()
{
    return market_clock::g_installed ? market_clock::g_installed->millis() : QDateTime::currentMSecsSinceEpoch();
}

bool MarketClock::hasServerTime()
{
    return market_clock::g_installed && market_clock::g_installed->m_offset;
}

QDateTime MarketClock::hongKongNow()
{
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(nowMillis(), market_clock::hongKong());
    return QDateTime(there.date(), there.time());
}

QDate MarketClock::calendarDay()
{
    return TradingDay::calendarDay(TradingDay::Market::HongKong, nowMillis());
}

QDate MarketClock::tradingDay(TradingDay::Market market)
{
    return TradingDay::of(market, nowMillis());
}

QDate MarketClock::accountDay()
{
    return TradingDay::accountDay(nowMillis());
}

std::optional<QDate> MarketClock::accountDayAt(qint64 steadyMs)
{
    if (!hasServerTime())
        return std::nullopt;
    return TradingDay::accountDay(steadyMs + *market_clock::g_installed->m_offset);
}

void MarketClock::listen()
{
    HttpManager::setDateHook(this, [this](qint64 serverMs, qint64 roundTripMs) { hearDate(serverMs, roundTripMs); });
    m_quotes = subscribe<EventMarket>(this, [this](const EventMarket& e) { noteQuoteStamp(e.quote.tapidtstamp()); });
    m_orders = subscribe<EventServerStamp>(this, [this](const EventServerStamp& e) { noteStamp(e.stamp); });
    if (!m_ask) {
        // A small start-up list that needs no session: its reply's Date is all that is wanted.
        m_ask = [this] { MarketApi::queryMarkets(this, [](const RespStockMarket&) {}, [](const BaseResponse&) {}); };
    }
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, &MarketClock::checkDay);
    scheduleDayCheck();
}

void MarketClock::hearDate(qint64 serverMs, qint64 roundTripMs)
{
    const qint64 now = steady();
    // The header was written after the request went out and before now, at a time up to a second
    // past the whole second it states.
    const Window heard{serverMs - now, serverMs + 1000 - (now - std::max<qint64>(roundTripMs, 0))};
    if (m_window && heard.low <= m_window->high && m_window->low <= heard.high)
        m_window = Window{std::max(heard.low, m_window->low), std::min(heard.high, m_window->high)};
    else
        m_window = heard;
    const qint64 middle = m_window->low + (m_window->high - m_window->low) / 2;
    if (!m_offset || *m_offset < m_window->low || *m_offset - middle > kStepBackMs)
        m_offset = middle;
    tellDays();
}

void MarketClock::noteQuoteStamp(const std::string& stamp)
{
    if (stamp == m_lastQuoteStamp)
        return;
    m_lastQuoteStamp = stamp;
    noteStampAt(QuoteStamp::toMillis(stamp, market_clock::hongKong()));
}

void MarketClock::noteStamp(const QString& text)
{
    noteStampAt(QuoteStamp::toMillis(text, market_clock::hongKong()));
}

QDate MarketClock::accountDayOf(HalfHourDay& cache, qint64 time)
{
    // The accounts' day turns at 09:30 in Hong Kong (UTC+8, no summer time), on a half hour of
    // the epoch: every half hour lies in one accounts' day. Quotes come by the thousand a second.
    const qint64 slot = time >= 0 ? time / kHalfHourMs : (time + 1) / kHalfHourMs - 1;
    if (!cache.day.isValid() || cache.slot != slot) {
        cache.slot = slot;
        cache.day = TradingDay::accountDay(time);
    }
    return cache.day;
}

void MarketClock::noteStampAt(std::optional<qint64> stamp)
{
    // Before a server has spoken its first reply is on its way; asking then would only add one.
    if (!m_offset || !m_ask || !stamp)
        return;
    const qint64 now = millis();
    if (*stamp - now <= kAheadAskMs && accountDayOf(m_stampDay, *stamp) == accountDayOf(m_nowDay, now))
        return;
    // A quiet stock's old stamp or a replayed message is common and tells nothing; a day may also
    // have turned, or its time moved on, at the servers without a reply saying so yet. Asking
    // settles it cheaply.
    const qint64 at = steady();
    if (m_askedAt && at - *m_askedAt < kAskEveryMs)
        return;
    m_askedAt = at;
    m_ask();
}

void MarketClock::checkDay()
{
    tellDays();
    scheduleDayCheck();
}

void MarketClock::tellDays()
{
    if (!m_offset)
        return;
    const qint64 now = millis();
    const QDate day = TradingDay::accountDay(now);
    if (m_day != day) {
        m_day = day;
        publish(EventAccountDay{day});
    }
    for (const TradingDay::Market market :
         {TradingDay::Market::HongKong, TradingDay::Market::Mainland, TradingDay::Market::UnitedStates}) {
        const QDate trading = TradingDay::of(market, now);
        QDate& told = m_tradingDays[static_cast<std::size_t>(market)];
        if (told != trading) {
            told = trading;
            publish(EventTradingDay{market, trading});
        }
    }
}

void MarketClock::scheduleDayCheck()
{
    // To the accounts' next turn (09:30 of the next weekday in Hong Kong) if it comes sooner.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(millis(), market_clock::hongKong());
    qint64 wait = kDayCheckMs;
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDate day = now.date().addDays(ahead);
        const QDateTime open(day, QTime(9, 30), market_clock::hongKong());
        if (day.dayOfWeek() <= 5 && open > now) {
            wait = std::min(wait, now.msecsTo(open));
            break;
        }
    }
    m_dayTimer.start(std::chrono::milliseconds(std::max<qint64>(wait, 1)));
}

qint64 MarketClock::millis() const
{
    if (m_offset)
        return steady() + *m_offset;
    return wall();
}

qint64 MarketClock::steady() const
{
    return m_steady ? m_steady() : market_clock::computerSteady();
}

qint64 MarketClock::wall() const
{
    return m_wall ? m_wall() : QDateTime::currentMSecsSinceEpoch();
}
