#include "kline_chart/market_clock.h"

#include <chrono>
#include <utility>

#include <QDateTime>
#include <QTimeZone>

#include "kline_chart/quote_stamp.h"
#include "kline_chart/tz_chart_data_util.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"

namespace {
namespace market_clock {
MarketClock* g_installed = nullptr;
// The broker's accounts turn their day over at the Hong Kong open, 09:30.
constexpr qint64 kDayTurnsAt = (9 * 60 + 30) * 60;
}  // namespace market_clock
}  // namespace

MarketClock::MarketClock(Ticks monotonic, Ticks wall, QObject* parent)
    : QObject(parent), m_monotonic(std::move(monotonic)), m_wall(std::move(wall))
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

qint64 MarketClock::nowMillis()
{
    return market_clock::g_installed ? market_clock::g_installed->millis() : QDateTime::currentMSecsSinceEpoch();
}

std::optional<QDate> MarketClock::serverDay()
{
    return market_clock::g_installed ? market_clock::g_installed->m_day : std::nullopt;
}

QDateTime MarketClock::wallNow()
{
    const QDateTime there = QDateTime::fromMSecsSinceEpoch(nowMillis(), TZDataUtil::marketZone());
    return QDateTime(there.date(), there.time());
}

QDate MarketClock::today()
{
    return wallNow().date();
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
    const std::optional<qint64> stamp = QuoteStamp::toMillis(text, TZDataUtil::marketZone());
    if (!stamp)
        return;
    // A stamp is the moment it was written; a later arrival of an older one (a quiet stock's last
    // trade) must not set the clock back.
    const qint64 offset = *stamp - monotonic();
    if (!m_offset || offset > *m_offset)
        m_offset = offset;
    // The trading day turns with the stamps themselves at the Hong Kong open: time carried on tells
    // nothing until a server speaks after it, a stamp that came a little late still does, and a
    // stamp before the open (a United States quote after midnight, an early order push) still
    // belongs to the day before.
    const QDate day = QDateTime::fromMSecsSinceEpoch(*stamp, TZDataUtil::marketZone()).addSecs(-market_clock::kDayTurnsAt).date();
    if (!m_day || day > *m_day) {
        m_day = day;
        publish(EventMarketDay{day});
    }
}

qint64 MarketClock::millis() const
{
    if (m_offset)
        return monotonic() + *m_offset;
    return m_wall ? m_wall() : QDateTime::currentMSecsSinceEpoch();
}

qint64 MarketClock::monotonic() const
{
    if (m_monotonic)
        return m_monotonic();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
