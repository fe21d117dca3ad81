/*
 * Connects a screen's stored day texts with the date picker. open() turns them into a starting
 * range and passes a confirmed answer to the callback; store() checks the span of a range and
 * writes it back as texts.
 */
#include "common/date_range_choice.h"

#include <QDate>

#include "common/market_clock.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

void DateRangeChoice::open(QObject* context, const QString& start, const QString& end, int daysBack, Chosen chosen,
                           const QString& locale)
{
    // Read once, so the default range and the limits rest on the same day even if midnight passes
    // meanwhile.
    const QDate today = MarketClock::calendarDay();
    const DateRange initial = DateRange::initial(start, end, today, daysBack);
    Navigator::current().showDialog(DateRange::kDialogId,
                                    DateRange::request(initial, DateRange::firstSelectable(today), today, locale), context,
                                    [chosen = std::move(chosen)](const QVariant& answer) {
                                        if (!answer.isNull())
                                            chosen(DateRange::fromVariant(answer));
                                    });
}

bool DateRangeChoice::store(const DateRange& range, int maxSpanDays, QString& start, QString& end)
{
    // Checked apart from the span: withinSpan() is also false for a missing day and would bring up
    // the span toast.
    if (!range.first.isValid() || !range.last.isValid())
        return false;
    // One text for every screen, whichever span it allows.
    if (!range.withinSpan(maxSpanDays)) {
        Overlay::current().toast(Translator::tr(QStringLiteral("时间跨度不能超过30天")));
        return false;
    }
    start = DateRange::text(range.first);
    end = DateRange::text(range.last);
    return true;
}
