#include "common/market_clock.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "utils/common/quote_stamp.h"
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
    m_quotes = subscribe<EventMarket>(this, [this](const EventMarket& e) { noteQuoteStamp(e.quote.tapidtstamp()); });
    m_orders = subscribe<EventServerStamp>(this, [this](const EventServerStamp& e) { noteStamp(e.stamp); });
}

void MarketClock::noteQuoteStamp(const std::string& stamp)
{
    if (stamp == m_lastQuoteStamp)
        return;
    m_lastQuoteStamp = stamp;
    noteStamp(QString::fromStdString(stamp));
}

void MarketClock::noteStamp(const QString& text)
{
    const std::optional<qint64> stamp = QuoteStamp::toMillis(text, market_clock::hongKong());
    if (!stamp)
        return;
    const qint64 now = steady();
    const qint64 offset = *stamp - now;
    const qint64 believed = m_offset ? *m_offset : wall() - now;
    if (std::abs(offset - believed) <= kNearMs) {
        // It vouches for the time believed: a run of other stamps started before it is no cause to
        // leave that time. A stamp is the moment it was written; an older one (a quiet stock's last
        // trade) arriving later must not set the clock back.
        m_run.reset();
        if (!m_offset || offset >= *m_offset)
            believe(offset, *stamp);
        return;
    }
    if (m_run && std::abs(offset - m_run->offset) <= kRunSpreadMs) {
        // One more of the run when it is newer than the run's newest; an older one neither counts
        // nor breaks it.
        if (*stamp > m_run->newest) {
            m_run->offset = offset;
            m_run->newest = *stamp;
            ++m_run->stamps;
        }
    } else {
        m_run = Run{offset, *stamp, now, 1};
    }
    if (m_run->stamps >= kRunStamps && now - m_run->since >= kRunSpanMs) {
        const Run run = *m_run;
        m_run.reset();
        believe(run.offset, run.newest);
    }
}

void MarketClock::believe(qint64 offset, qint64 stamp)
{
    m_offset = offset;
    // The accounts' day turns with the stamps themselves: time carried on tells nothing until a
    // server speaks after it, and a stamp before the open (a United States quote after midnight, an
    // early order push) still belongs to the day before.
    const QDate day = TradingDay::accountDay(stamp);
    if (m_day != day) {
        m_day = day;
        publish(EventAccountDay{day});
    }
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
