#include "common/default_day_range.h"

#include <utility>

#include <QDate>

#include "common/date_range.h"
#include "common/market_clock.h"
#include "utils/eventbus/main_events.h"

DefaultDayRange::DefaultDayRange(QObject* context, int daysBack, Moved moved)
    : m_daysBack(daysBack), m_moved(std::move(moved))
{
    const QDate today = MarketClock::calendarDay();
    m_start = DateRange::text(today.addDays(-m_daysBack));
    m_end = DateRange::text(today);
    if (MarketClock::hasServerTime())
        return;
    // The first day told is when the servers' time becomes known; later ones are turns, which a
    // range the screen already shows does not follow.
    m_firstKnown = subscribe<EventAccountDay>(context, [this](const EventAccountDay&) {
        m_firstKnown.cancel();
        reread();
    });
}

void DefaultDayRange::shown()
{
    reread();
}

void DefaultDayRange::picked()
{
    m_picked = true;
    m_firstKnown.cancel();
}

void DefaultDayRange::reread()
{
    if (m_picked)
        return;
    const QDate today = MarketClock::calendarDay();
    QString start = DateRange::text(today.addDays(-m_daysBack));
    QString end = DateRange::text(today);
    if (start == m_start && end == m_end)
        return;
    m_start = std::move(start);
    m_end = std::move(end);
    if (m_moved)
        m_moved(m_start, m_end);
}
