/*
 * Works out trading windows and slice sizes for algorithmic orders. Times arrive as texts or
 * instants; onInitTimeArea proposes a window, and getTWapSubOrdersNum later parses the window,
 * counts its usable seconds and compares the quantity per slice with the limit from sliceRule.
 * Comparisons of instants go through getTimeSeconds, so they work in whole seconds. Mainland
 * stocks, type 3, have the lunch break taken out of the count, the others do not.
 */
#include "pages/trade/algo/algo_tool.h"

#include <QTime>

#include "utils/common/console.h"

namespace {
namespace algo_tool {
// Used for both writing and parsing, so a window text carries no seconds.
const QString kPattern = QStringLiteral("yyyy-MM-dd HH:mm");

QDateTime at(const QDate& date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute));
}

// To the minute: seconds and fractions dropped.
QDateTime toMinute(const QDateTime& instant)
{
    const QTime t = instant.time();
    return QDateTime(instant.date(), QTime(t.hour(), t.minute()));
}

// A decimal integer of the limits record, or the default when it is absent or unreadable.
qint64 limitValue(const std::optional<AlgoTimeInfo>& limits, QString AlgoTimeInfo::*field, qint64 fallback)
{
    if (!limits)
        return fallback;
    const QString text = ((*limits).*field).trimmed();
    // An empty value takes the default silently; one that is present but unreadable, such as
    // "20.5" or a number too large for 64 bits, is also logged.
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        // The rules need whole numbers; the default stands in for a value that is none.
        Console::print(QStringLiteral("algorithm limit \"%1\" is no whole number, %2 used").arg(text).arg(fallback));
        return fallback;
    }
    return value;
}
}  // namespace algo_tool
}  // namespace

QString AlgoTool::dateString(const QDateTime& instant)
{
    return instant.toString(algo_tool::kPattern);
}

QDateTime AlgoTool::parse(const QString& timeText)
{
    return QDateTime::fromString(timeText, algo_tool::kPattern);
}

QString AlgoTool::formatTime(const QString& timeText)
{
    const QDateTime instant = parse(timeText);
    return instant.isValid() ? instant.toString(QStringLiteral("HH:mm")) : timeText;
}

qint64 AlgoTool::getTimeSeconds(const QDateTime& a, const QDateTime& b)
{
    // Integer division truncates toward zero, as the rules count.
    return (a.toMSecsSinceEpoch() - b.toMSecsSinceEpoch()) / 1000;
}

bool AlgoTool::differenceTime(const QDateTime& a, const QDateTime& b)
{
    return getTimeSeconds(a, b) >= 0;
}

QStringList AlgoTool::onInitTimeArea(qint64 stockType, const QDateTime& now)
{
    const QDate today = now.date();
    // Three minutes after the current minute began: at 10:15:42 this is 10:18.
    const QDateTime inThree = algo_tool::toMinute(now).addSecs(180);
    QDateTime start;
    QDateTime end;
    QString taken;
    if (stockType == 3) {
        end = algo_tool::at(today, 14, 55);
        if (!differenceTime(now, algo_tool::at(today, 9, 30))) {
            start = algo_tool::at(today, 9, 31);
            taken = QStringLiteral("before the open");
        } else if (differenceTime(now, algo_tool::at(today, 14, 55))) {
            // Start and end coincide, which leaves a window of no length.
            start = end;
            taken = QStringLiteral("after the last start");
        } else if (differenceTime(now, algo_tool::at(today, 11, 30)) && !differenceTime(now, algo_tool::at(today, 13, 0))) {
            // From 11:30 up to but not including 13:00 the start moves to one minute after the
            // afternoon opening.
            start = algo_tool::at(today, 13, 1);
            taken = QStringLiteral("lunch break");
        } else {
            start = inThree;
            taken = QStringLiteral("in session");
        }
    } else {
        // The same steps with other hours, and no lunch break case.
        end = algo_tool::at(today, 15, 55);
        if (!differenceTime(now, algo_tool::at(today, 9, 0))) {
            start = algo_tool::at(today, 9, 1);
            taken = QStringLiteral("before the open");
        } else if (differenceTime(now, algo_tool::at(today, 15, 55))) {
            start = end;
            taken = QStringLiteral("after the last start");
        } else {
            start = inThree;
            taken = QStringLiteral("in session");
        }
    }
    const QStringList window{dateString(start), dateString(end)};
    Console::print(QStringLiteral("algorithm window at %1 (%2): %3 to %4")
                       .arg(now.toString(QStringLiteral("HH:mm:ss.zzz")), taken, window[0], window[1]));
    return window;
}

// Splits by where the start lies: afternoon, lunch break or morning. From 11:00 to 13:30 the count
// is 1800 seconds before lunch and 1800 after, 3600 in all.
qint64 AlgoTool::continuousSeconds(const QDateTime& end, const QDateTime& start)
{
    const QDateTime s = algo_tool::toMinute(start);
    const QDateTime e = algo_tool::toMinute(end);
    const QDateTime lunchStart = algo_tool::at(s.date(), 11, 30);
    const QDateTime lunchEnd = algo_tool::at(s.date(), 13, 0);
    if (differenceTime(s, lunchEnd))
        return getTimeSeconds(e, s);
    // A start inside the break counts from 13:00: 12:00 to 13:10 gives 600 seconds, while 12:00 to
    // 12:30 gives 0.
    if (differenceTime(s, lunchStart))
        return differenceTime(e, lunchEnd) ? getTimeSeconds(e, lunchEnd) : 0;
    if (!differenceTime(e, lunchStart))
        return getTimeSeconds(e, s);
    // An end inside the break counts as 11:30, so 11:00 to 12:00 gives 1800 seconds.
    if (!differenceTime(e, lunchEnd))
        return getTimeSeconds(lunchStart, s);
    return getTimeSeconds(lunchStart, s) + getTimeSeconds(e, lunchEnd);
}

// A window from 11:30 to 12:30 lies wholly in the break, counts 0 and is refused.
bool AlgoTool::canContinueOrder(const QDateTime& end, const QDateTime& start)
{
    return continuousSeconds(end, start) != 0;
}

// A missing or unreadable limit takes the fallback given here. Kind 3 has a fixed interval of 1,
// and an unknown kind gets the defaults of SliceRule.
AlgoTool::SliceRule AlgoTool::sliceRule(const std::optional<AlgoTimeInfo>& limits, int kind)
{
    switch (kind) {
    case 1: return {algo_tool::limitValue(limits, &AlgoTimeInfo::twapNumLimit, 30000), algo_tool::limitValue(limits, &AlgoTimeInfo::twaptime, 20)};
    case 2: return {algo_tool::limitValue(limits, &AlgoTimeInfo::vwapNumLimit, 30000), algo_tool::limitValue(limits, &AlgoTimeInfo::vwaptime, 20)};
    case 3: return {algo_tool::limitValue(limits, &AlgoTimeInfo::triggerNumLimit, 300000), 1};
    default: return {};
    }
}

// For kind 1 with the default rule, 10:00 to 10:10 is 600 seconds or 30 slices. A quantity of
// 900000 makes 30000 a slice and passes, since reaching the limit is allowed; 900001 fails.
bool AlgoTool::getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& limits, const QString& endText,
                                   const QString& startText, qint64 stockType, qint64 quantity, int kind)
{
    const SliceRule rule = sliceRule(limits, kind);
    // Kind 3 keeps this 1, and with its interval of 1 the whole quantity counts as a single slice;
    // the window texts are not read.
    qint64 seconds = 1;
    if (kind != 3) {
        const QDateTime start = parse(startText);
        const QDateTime end = parse(endText);
        if (!start.isValid() || !end.isValid()) {
            // The window is checked before this; a window that cannot be read bounds nothing.
            Console::print(QStringLiteral("algorithm window \"%1\" to \"%2\" unreadable").arg(startText, endText));
            return true;
        }
        seconds = stockType == 3 ? continuousSeconds(end, start) : getTimeSeconds(end, start);
    }
    // Returning here also keeps a zero count out of the division below.
    if (seconds <= 0) {
        Console::print(QStringLiteral("algorithm window of %1 s: no slice limit").arg(seconds));
        return true;
    }
    // Slices are not rounded: 50 seconds at an interval of 20 count as 2.5, so 1000 shares make
    // 400 a slice.
    const double slices = static_cast<double>(seconds) / static_cast<double>(rule.interval);
    const double perSlice = static_cast<double>(quantity) / slices;
    Console::print(QStringLiteral("algorithm window of %1 s, %2 a slice, limit %3").arg(seconds).arg(perSlice).arg(rule.limit));
    return !(perSlice > static_cast<double>(rule.limit));
}
