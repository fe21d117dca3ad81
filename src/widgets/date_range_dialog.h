#pragma once

#include <QDate>

#include "common/date_range.h"
#include "widgets/route_dialog.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

// The date-range picker: a calendar in a modal box 350 by 500 where the first tap picks the first
// day and the second the last (an earlier second day starts the range there instead). "确定"
// answers the range (DateRange::toVariant), "取消" answers nothing. It checks no span: the
// caller does, by its own rule. Days outside [min, max] cannot be picked.
class DateRangeDialog final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateRangeDialog)
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 500;

    DateRangeDialog(const DateRange& initial, const QDate& minDay, const QDate& maxDay, QWidget* parent = nullptr);
    ~DateRangeDialog() override;

    // The factory of the dialog route; the argument is DateRange::request.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    // The range as chosen so far; the last day equals the first while only one is picked.
    DateRange range() const;
    // A tap on `day`, as on the calendar.
    void pick(const QDate& day);
    // The language of the picker's own texts (calendar, headings) as "zh_CN", whatever the
    // application's; empty follows the application.
    void setFixedLocale(const QString& locale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    void showRange();
    void dimOutside();
    QString ownText(const QString& key) const;

    QString m_locale;
    QDate m_min;
    QDate m_max;
    QDate m_first;
    QDate m_last;
    QDate m_marked;
    QDate m_markedEnd;
    QLabel* m_overline = nullptr;
    QLabel* m_headline = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
