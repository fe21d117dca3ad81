#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A range of whole days, first to last, as the date-range picker returns it, and the rules the
// screens apply to it. The picker itself checks no span: each caller passes the largest span it
// accepts (the capital-flow tab 30 days apart, the statements 29).
struct DateRange {
    QDate first;
    QDate last;

    bool operator==(const DateRange&) const = default;

    // The dialog id of the picker. Its argument is request(); its answer toVariant() of the
    // chosen range, or a null QVariant when cancelled.
    static inline const QString kDialogId = QStringLiteral("date_range");

    // Whole days from the first to the last day (negative when they are reversed).
    int spanDays() const;
    // True when both days are set and at most `maxSpanDays` apart, the first not after the last.
    bool withinSpan(int maxSpanDays) const;

    // The day as the fund screens send it: yyyy-MM-dd.
    static QString text(const QDate& day);
    // The range a screen opens the picker with: its stored days, or, when they are empty or not
    // dates, `daysBack` days before `today` to `today`.
    static DateRange initial(const QString& start, const QString& end, const QDate& today, int daysBack);
    // The first day the picker offers: the 1st of the current month one year back.
    static QDate firstSelectable(const QDate& today);

    // The picker's argument: {"first", "last", "min", "max"} as dates, and "locale" (as "zh_CN")
    // when the picker speaks a fixed language instead of the application's.
    static QVariant request(const DateRange& initial, const QDate& minDay, const QDate& maxDay,
                            const QString& locale = QString());
    QVariant toVariant() const;
    // The range in an answer; empty days when the answer is null or not a range.
    static DateRange fromVariant(const QVariant& value);
};
