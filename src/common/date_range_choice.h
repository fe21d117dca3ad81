#pragma once

#include <functional>

#include <QString>

#include "common/date_range.h"

class QObject;

// How a screen with a date filter asks the picker for a range and takes what comes back: the
// stored days (or the screen's default) go in, days from the first selectable one to today are
// offered, and a range wider than the screen allows is refused with the same toast everywhere.
// "Today" is the market's calendar day (MarketClock), not the computer's.
class DateRangeChoice final {
public:
    using Chosen = std::function<void(const DateRange& range)>;

    // Opens the picker on `start`..`end` (yyyy-MM-dd), or `daysBack` days before today to today
    // when they are not dates; today is the last day offered. `chosen` gets a confirmed range,
    // nothing when cancelled. It is dropped when `context` has gone. `locale` (as "zh_CN") fixes
    // the picker's own language.
    static void open(QObject* context, const QString& start, const QString& end, int daysBack, Chosen chosen,
                     const QString& locale = QString());
    // Writes `range` into the screen's two day texts when both days are set and at most
    // `maxSpanDays` apart; a wider or reversed range toasts and changes nothing. True when written.
    static bool store(const DateRange& range, int maxSpanDays, QString& start, QString& end);
};
