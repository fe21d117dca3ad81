#include "common/market_clock.h"

#include <chrono>
#include <utility>

#include "utils/common/quote_stamp.h"
#include "utils/common/trading_day.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace market_clock {
MarketClock* g_installed = nullptr;
// The broker's accounts turn their day over at the Hong Kong open, 09:30.
constexpr qint64 kDayTurnsAt = (9 * 60 + 30) * 60;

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

std::optional<QDate> MarketClock::serverDay()
{
    return market_clock::g_installed ? market_clock::g_installed->m_day : std::nullopt;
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
    // A stamp is the moment it was written; a later arrival of an older one (a quiet stock's last
    // trade) must not set the clock back.
    const qint64 offset = *stamp - steady();
    if (!m_offset || offset > *m_offset)
        m_offset = offset;
    // The trading day turns with the stamps themselves at the Hong Kong open: time carried on tells
    // nothing until a server speaks after it, a stamp that came a little late still does, and a
    // stamp before the open (a United States quote after midnight, an early order push) still
    // belongs to the day before.
    const QDate day = QDateTime::fromMSecsSinceEpoch(*stamp, market_clock::hongKong()).addSecs(-market_clock::kDayTurnsAt).date();
    if (!m_day || day > *m_day) {
        m_day = day;
        publish(EventMarketDay{day});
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
