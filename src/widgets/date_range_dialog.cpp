/*
 * Lets the user pick a first and a last day on a calendar and answers them as one range. Each tap
 * goes through pick, which changes m_first and m_last, and then showRange, which redraws the
 * marks, headline and confirm button from range(). restyle rebuilds texts and colours when the
 * theme or a language changes and ends in showRange too. m_marked and m_markedEnd remember which
 * days carry the band, so that it can be cleared before the next one is drawn.
 */
#include "widgets/date_range_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace date_range_dialog {

constexpr int kInset = 16;

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kSecondary = ColorRef::key("#COLOR_C5CDD8_555555");
// The picked days' band; the first and last day in the accent itself.
// Days that cannot be picked.
const ColorRef kUnavailable = ColorRef::key("#COLOR_67737D_A5ADB5");
const ColorRef kRangeBand = ColorRef::key("#COLOR_5C5034_EDD5A1");

bool pickerInChinese(const QString& fixedLocale)
{
    // An empty locale follows the application; any fixed locale other than zh_CN counts as
    // English.
    return fixedLocale.isEmpty() ? Translator::isChinese() : fixedLocale == QLatin1String("zh_CN");
}

}  // namespace date_range_dialog
}  // namespace

// Invalid dates are allowed: an invalid limit leaves that side open, and an invalid first day
// starts with nothing picked. Texts and marks are filled in by the restyle at the end, which
// touches every child widget and so has to come after they are all built.
DateRangeDialog::DateRangeDialog(const DateRange& initial, const QDate& minDay, const QDate& maxDay, QWidget* parent)
    : RouteDialog(parent), m_min(minDay), m_max(maxDay), m_first(initial.first), m_last(initial.last)
{
    setObjectName(QStringLiteral("date_range_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);

    m_overline = new QLabel(this);
    m_overline->setObjectName(QStringLiteral("date_range_overline"));
    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("date_range_headline"));
    for (QLabel* label : {m_overline, m_headline})
        label->setFont(ControlPaint::font(this, ControlPaint::kTextSize, label == m_headline));
    ThemeRole::setText(m_overline, date_range_dialog::kSecondary);
    ThemeRole::setText(m_headline, date_range_dialog::kText);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("date_range_calendar"));
    ThemeRole::set(m_calendar, ThemeRole::calendar);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    if (m_min.isValid())
        m_calendar->setMinimumDate(m_min);
    if (m_max.isValid())
        m_calendar->setMaximumDate(m_max);
    if (m_last.isValid())
        m_calendar->setSelectedDate(m_last);
    // clicked comes from the user's mouse only, so the setSelectedDate in showRange does not come
    // back here as another tap.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) { pick(day); });
    // Dimming covers just the page on show, so each page turned to has to be dimmed in its turn.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int, int) { dimOutside(); });
    // Plain chevrons in the theme's text colour instead of the style's coloured arrows.
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        // These are the names Qt gives its own navigation buttons; if one is not found, that arrow
        // simply stays as the style draws it.
        if (auto* arrow = m_calendar->findChild<QToolButton*>(QString::fromLatin1(name))) {
            arrow->setIcon(QIcon());
            arrow->setText(QString::fromUtf8(qstrcmp(name, "qt_calendar_prevmonth") == 0 ? "‹" : "›"));
        }
    }

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("date_range_cancel"));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("date_range_confirm"));
    for (QPushButton* button : {m_cancel, m_confirm}) {
        button->setFont(ControlPaint::font(button, ControlPaint::kTextSize));
        button->setCursor(Qt::PointingHandCursor);
        ThemeRole::set(button, ThemeRole::link);
        ThemeRole::setText(button, ControlColors::accent());
    }
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        const DateRange chosen = range();
        // Without a picked day the box stays open and answers nothing.
        if (chosen.first.isValid())
            answer(chosen.toVariant());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(date_range_dialog::kInset, date_range_dialog::kInset, date_range_dialog::kInset, date_range_dialog::kInset);
    column->setSpacing(10);
    column->addWidget(m_overline);
    column->addWidget(m_headline);
    column->addWidget(m_calendar, 1);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

DateRangeDialog::~DateRangeDialog() = default;

// Keys absent from the argument turn into invalid dates and an empty locale, that is no limit, no
// picked day and the application's language.
RouteDialog* DateRangeDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    const QVariantMap map = argument.toMap();
    const DateRange initial{map.value(QStringLiteral("first")).toDate(), map.value(QStringLiteral("last")).toDate()};
    auto* dialog = new DateRangeDialog(initial, map.value(QStringLiteral("min")).toDate(),
                                       map.value(QStringLiteral("max")).toDate(), parent);
    dialog->setFixedLocale(map.value(QStringLiteral("locale")).toString());
    return dialog;
}

void DateRangeDialog::setFixedLocale(const QString& locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    // The calendar's locale and the headings depend on m_locale, so they are set again at once.
    restyle();
}

QString DateRangeDialog::ownText(const QString& key) const
{
    // The keys are the Chinese texts.
    return !m_locale.isEmpty() && date_range_dialog::pickerInChinese(m_locale) ? key : Translator::tr(key);
}

DateRange DateRangeDialog::range() const
{
    // While only one day is picked it stands for both ends; with none picked both ends are
    // invalid, which callers test through the first.
    return {m_first, m_last.isValid() ? m_last : m_first};
}

void DateRangeDialog::pick(const QDate& day)
{
    // Both limits are themselves pickable. The test is repeated here because pick can also be
    // called directly, without the calendar's own limits.
    if (!day.isValid() || (m_min.isValid() && day < m_min) || (m_max.isValid() && day > m_max))
        return;
    // A first tap, or a tap after a whole range, starts a new range; a second tap before the
    // first day starts it there.
    if (!m_first.isValid() || m_last.isValid() || day < m_first) {
        // With 10 to 15 picked, a tap on 12 leaves 12 alone; a tap on 20 then completes 12 to 20,
        // while a second tap on 12 completes a range of that one day.
        m_first = day;
        m_last = QDate();
    } else {
        m_last = day;
    }
    showRange();
}

void DateRangeDialog::restyle()
{
    const QColor text = date_range_dialog::kText.resolve();
    // The locale gives the calendar its month and weekday names.
    m_calendar->setLocale(date_range_dialog::pickerInChinese(m_locale) ? QLocale(QLocale::Chinese, QLocale::China)
                                            : QLocale(QLocale::English, QLocale::UnitedStates));
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    m_overline->setText(ownText(QStringLiteral("日期范围")));
    QTextCharFormat header;
    header.setForeground(date_range_dialog::kSecondary.resolve());
    m_calendar->setHeaderTextFormat(header);
    // Saturday and Sunday get the ordinary text colour in place of the calendar's own weekend
    // colour.
    QTextCharFormat weekday;
    weekday.setForeground(text);
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekday);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekday);
    // The picked days have not changed since they were last marked, so the clearing pass can be
    // skipped: showRange writes the same days again in the new colours.
    m_marked = QDate();
    showRange();
    update();
}

// Brings the calendar, headline and confirm button in line with range(). It has to run after every
// change of m_first or m_last, since the next call clears exactly the days noted in m_marked and
// m_markedEnd.
void DateRangeDialog::showRange()
{
    const DateRange chosen = range();
    // Clears the band of the previous range, then marks the days of this one.
    if (m_marked.isValid())
        for (QDate d = m_marked; d <= m_markedEnd; d = d.addDays(1))
            m_calendar->setDateTextFormat(d, QTextCharFormat());
    if (chosen.first.isValid()) {
        QTextCharFormat band;
        band.setBackground(date_range_dialog::kRangeBand.resolve());
        band.setForeground(date_range_dialog::kText.resolve());
        QTextCharFormat end;
        end.setBackground(ControlColors::accent().resolve());
        end.setForeground(ControlColors::tipButtonText().resolve());
        // A single picked day is both first and last, so it is drawn as an end and no band
        // appears.
        for (QDate d = chosen.first; d <= chosen.last; d = d.addDays(1))
            m_calendar->setDateTextFormat(d, d == chosen.first || d == chosen.last ? end : band);
        m_marked = chosen.first;
        m_markedEnd = chosen.last;
    }
    // Moves the calendar's own selection to the latest pick, which may also turn the page.
    if (chosen.last.isValid())
        m_calendar->setSelectedDate(chosen.last);
    // Comes after the marking, because both write the same per-day formats and a day outside the
    // limits must end up dimmed. The page signal alone would not do, as the page often stays the
    // same.
    dimOutside();
    m_headline->setText(chosen.first.isValid()
                            ? DateRange::text(chosen.first) + QStringLiteral(" - ") + DateRange::text(chosen.last)
                            : ownText(QStringLiteral("请选择日期")));
    // Enabled from the first tap on, as one day is already a complete range.
    m_confirm->setEnabled(chosen.first.isValid());
}

void DateRangeDialog::dimOutside()
{
    // The days of the shown page that cannot be picked are drawn in the quieter colour.
    const QDate page(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    QTextCharFormat dim;
    dim.setForeground(date_range_dialog::kUnavailable.resolve());
    // The calendar shows six weeks, so days of the neighbouring months are visible too. For May
    // 2024 the loop runs from 24 April to 14 June, which covers them. Formats left on earlier
    // pages stay right because the limits never change after construction.
    for (QDate d = page.addDays(-7); d < page.addMonths(1).addDays(14); d = d.addDays(1)) {
        if ((m_min.isValid() && d < m_min) || (m_max.isValid() && d > m_max))
            m_calendar->setDateTextFormat(d, dim);
    }
}

void DateRangeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Resolved at each paint, so the update() in restyle is enough to show a new theme's
    // background.
    painter.fillRect(rect(), date_range_dialog::kBackground.resolve());
}
