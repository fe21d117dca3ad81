#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "utils/eventbus/event_bus.h"

// A screen's default day range: `daysBack` days before the market's calendar day, to that day.
// A screen may be built before any server has stated its time, on the computer's day, which may be
// another: until the user picks a range, the default is read again when the screen shows and when
// the servers' time is first known, and `moved` hears each range that differs from the last.
class DefaultDayRange final {
public:
    using Moved = std::function<void(const QString& start, const QString& end)>;

    DefaultDayRange(QObject* context, int daysBack, Moved moved);

    // yyyy-MM-dd, as the screens send them.
    const QString& start() const { return m_start; }
    const QString& end() const { return m_end; }
    // The screen shows: the default is read again.
    void shown();
    // The user chose a range: the default no longer matters.
    void picked();

private:
    // Reads the default; tells `moved` when it differs from the last one read.
    void reread();

    int m_daysBack = 0;
    Moved m_moved;
    QString m_start;
    QString m_end;
    bool m_picked = false;
    EventSubscription m_firstKnown;
};
