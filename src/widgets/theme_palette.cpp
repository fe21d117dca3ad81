#include "widgets/theme_palette.h"

#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include "common/color/ob_color_config.h"
#include "common/color/ob_theme_color.h"
#include "common/color/theme_utils.h"
#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"
#include "widgets/theme_marks.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace theme_palette {

// The toast and the loading layer look the same in both themes: dark glass over the page.
constexpr auto kOverlayGlass = "rgba(0, 0, 0, 90)";
constexpr auto kToastGlass = "rgba(40, 40, 40, 220)";
constexpr auto kOverlayText = "#FFFFFF";

bool g_applied = false;
// A mark new to the sheet in effect: the sheet is built again once the marks of this turn are in.
bool g_stale = false;
bool g_reapplyQueued = false;

// The theme the widgets are styled in now: what the sheet's rules select on.
bool g_dark = true;

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

QLatin1String modeWord(bool dark)
{
    return dark ? QLatin1String("dark") : QLatin1String("light");
}

// Every widget Qt polishes passes here first, before the sheet's rules are matched to it: it
// takes the word of the theme in effect, which the sheet's rules select on.
class ModeStyle final : public QProxyStyle {
public:
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        const QLatin1String mode = modeWord(g_dark);
        if (widget->property(ThemePalette::modeProperty).toString() != mode)
            widget->setProperty(ThemePalette::modeProperty, mode);
        QProxyStyle::polish(widget);
    }
};

// One rule of a sheet: its selectors and its declarations.
struct Rule {
    QString selectors;
    QString declarations;
    bool operator==(const Rule&) const = default;
};

std::vector<Rule> rulesOf(const QString& sheet)
{
    std::vector<Rule> rules;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = sheet.indexOf(QLatin1Char('{'), from);
        const qsizetype close = open < 0 ? -1 : sheet.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        rules.push_back({sheet.mid(from, open - from).trimmed(), sheet.mid(open + 1, close - open - 1).trimmed()});
        from = close + 1;
    }
    return rules;
}

// `selector` with `gate` put on the widget it selects (its last part), before that part's states
// and sub-controls: "QMenu::item:selected" gives "QMenu[gate]::item:selected".
QString gated(const QString& selector, const QString& gate)
{
    qsizetype subject = 0;
    qsizetype pseudo = -1;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < selector.size(); ++i) {
        const QChar c = selector.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('>'))) {
            subject = i + 1;
            pseudo = -1;
        } else if (depth == 0 && c == QLatin1Char(':') && pseudo < 0 && i >= subject)
            pseudo = i;
    }
    const qsizetype at = pseudo < 0 ? selector.size() : pseudo;
    return selector.left(at) + gate + selector.mid(at);
}

QString gatedRule(const Rule& rule, const QString& gate)
{
    QStringList selectors;
    for (const QString& selector : rule.selectors.split(QLatin1Char(',')))
        selectors << gated(selector.trimmed(), gate);
    return QStringLiteral("%1 { %2 }\n").arg(selectors.join(QStringLiteral(", ")), rule.declarations);
}

// The rules the sheet is made of, with the colours of one theme.
QString themeSheet(bool dark);

// The widgets styled in the other theme, restyled each once: those shown at once, those set aside
// (hidden pages, closed pop-ups) in steps of a few milliseconds while the loop is idle, or as soon
// as they are shown, whichever comes first. Qt's own restyle of a sheet set again polishes every
// widget once for each of its ancestors, shown or not, in one go.
class Restyle final : public QObject {
public:
    static Restyle& instance()
    {
        static Restyle restyle;
        return restyle;
    }

    void all()
    {
        m_aside.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            shown(top);
        next();
    }

    bool pending() const { return !m_aside.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            watched->removeEventFilter(this);
            shown(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    // A step of the widgets set aside: about a frame's time, so input is never held back.
    static constexpr qint64 kStepMs = 12;

    static void restyle(QWidget* widget)
    {
        // A widget not polished yet takes the theme in effect when Qt polishes it (ModeStyle).
        if (!widget->testAttribute(Qt::WA_WState_Polished) || widget->property(ThemePalette::modeProperty).toString() == modeWord(g_dark))
            return;
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }

    static void appendChildren(const QWidget* widget, QList<QPointer<QWidget>>& list)
    {
        const QObjectList& children = widget->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->isWidgetType())
                list << static_cast<QWidget*>(*it);
        }
    }

    // `root` and the widgets shown under it, parents first; a widget hidden there is set aside.
    void shown(QWidget* root)
    {
        QList<QPointer<QWidget>> pending{root};
        while (!pending.isEmpty()) {
            QWidget* widget = pending.takeLast();
            if (!widget)
                continue;
            if (!widget->isVisible()) {
                widget->installEventFilter(this);
                m_aside << widget;
                continue;
            }
            restyle(widget);
            appendChildren(widget, pending);
        }
    }

    void step()
    {
        m_stepQueued = false;
        QElapsedTimer clock;
        clock.start();
        while (!m_aside.isEmpty() && clock.elapsed() < kStepMs) {
            QWidget* widget = m_aside.takeLast();
            if (!widget)
                continue;
            widget->removeEventFilter(this);
            restyle(widget);
            appendChildren(widget, m_aside);
        }
        next();
    }

    void next()
    {
        if (m_stepQueued || m_aside.isEmpty())
            return;
        m_stepQueued = true;
        QTimer::singleShot(0, this, [this] { step(); });
    }

    // The widgets set aside, and those under them, still to restyle; the last one goes first.
    QList<QPointer<QWidget>> m_aside;
    bool m_stepQueued = false;
};

}  // namespace theme_palette
}  // namespace

namespace ThemePalette {

QPalette palette(const ThemeData& data)
{
    const OBColorConfig colors;
    QPalette palette;
    palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
    palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
    palette.setColor(QPalette::AlternateBase, colors.COLOR_1E1F22_F7F9FB);
    palette.setColor(QPalette::WindowText, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::Text, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::ButtonText, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::Button, colors.COLOR_2A2E34_F7F9FB);
    palette.setColor(QPalette::Highlight, colors.COLOR_2A2E34_F1F6FB);
    palette.setColor(QPalette::HighlightedText, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::PlaceholderText, colors.COLOR_67737D_ADB5BE);
    palette.setColor(QPalette::Inactive, QPalette::Text, data.unselectedWidgetColor);
    // Text that takes no input reads as such in both themes (Qt's own menus and controls).
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colors.COLOR_67737D_ADB5BE);
    return palette;
}

QString styleSheet()
{
    // The rules come in the same order for both themes: a rule the themes share is written once,
    // for every widget that carries a theme ("[themeMode]"), a rule they colour differently once
    // for each theme. Every selector so gains the same weight, and the rules keep their order.
    const std::vector<theme_palette::Rule> dark = theme_palette::rulesOf(theme_palette::themeSheet(true));
    const std::vector<theme_palette::Rule> light = theme_palette::rulesOf(theme_palette::themeSheet(false));
    const QString any = QStringLiteral("[%1]").arg(QLatin1String(modeProperty));
    const QString darkGate = QStringLiteral("[%1=\"dark\"]").arg(QLatin1String(modeProperty));
    const QString lightGate = QStringLiteral("[%1=\"light\"]").arg(QLatin1String(modeProperty));
    QString sheet;
    bool aligned = dark.size() == light.size();
    for (size_t i = 0; aligned && i < dark.size(); ++i)
        aligned = dark[i].selectors == light[i].selectors;
    if (!aligned) {
        // Rules that differ in more than colours: all of one theme, then all of the other.
        for (const theme_palette::Rule& rule : dark)
            sheet += theme_palette::gatedRule(rule, darkGate);
        for (const theme_palette::Rule& rule : light)
            sheet += theme_palette::gatedRule(rule, lightGate);
        return sheet;
    }
    for (size_t i = 0; i < dark.size(); ++i) {
        if (dark[i] == light[i]) {
            sheet += theme_palette::gatedRule(dark[i], any);
        } else {
            sheet += theme_palette::gatedRule(dark[i], darkGate);
            sheet += theme_palette::gatedRule(light[i], lightGate);
        }
    }
    return sheet;
}

}  // namespace ThemePalette

namespace {
namespace theme_palette {

QString themeSheet(bool dark)
{
    const OBThemeColor::Variant variant(dark);
    const OBColorConfig c;
    // clang-format off
    QString sheet = QStringLiteral(
        "QLabel[theme~=\"role:title\"] { color: %2; font-size: 28px; }\n"
        "QLabel[theme~=\"role:text\"] { color: %2; }\n"
        "QLabel[theme~=\"role:secondary\"] { color: %3; }\n"
        "QAbstractItemView[theme~=\"role:list\"] { background-color: %1; color: %2; border: none;"
        " selection-background-color: %4; selection-color: %2; }\n"
        "QAbstractItemView[theme~=\"role:list\"] QHeaderView::section { background-color: %5; color: %6;"
        " border: none; padding: 0 8px; }\n"
        "QLabel#overlay_loading { background-color: %7; color: %9; font-size: 28px; }\n"
        "QLabel#overlay_toast { background-color: %8; color: %9; padding: 8px 16px; border-radius: 6px; }\n")
        .arg(theme_palette::hex(c.COLOR_1E1F22_FFFFFF), theme_palette::hex(c.COLOR_FFFFFF_2222222), theme_palette::hex(c.COLOR_C5CDD8_888888),
             theme_palette::hex(c.COLOR_2A2E34_F1F6FB), theme_palette::hex(c.COLOR_1E1F22_F7F9FB), theme_palette::hex(c.COLOR_A0ABB5_7A8590),
             QLatin1String(theme_palette::kOverlayGlass), QLatin1String(theme_palette::kToastGlass), QLatin1String(theme_palette::kOverlayText));
    // Qt's own menus (a text field's context menu): a disabled entry in the quiet colour.
    sheet += QStringLiteral(
        "QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 4px 0; }\n"
        "QMenu::item { background: transparent; padding: 4px 24px; }\n"
        "QMenu::item:selected { background-color: %4; }\n"
        "QMenu::item:disabled { color: %5; }\n"
        "QMenu::separator { height: 1px; background: %3; margin: 4px 8px; }\n")
        .arg(theme_palette::hex(c.COLOR_1E1F22_FFFFFF), theme_palette::hex(c.COLOR_FFFFFF_2222222), theme_palette::hex(c.COLOR_2A2E34_EAEEF0),
             theme_palette::hex(c.COLOR_2A2E34_F1F6FB), theme_palette::hex(c.COLOR_67737D_ADB5BE));
    // The shapes of the controls' roles; their colours come from the tones below.
    sheet += QStringLiteral(
        "QPushButton[theme~=\"role:filled\"] { border: none; border-radius: 2px; }\n"
        "QPushButton[theme~=\"role:dialog\"] { border: none; border-radius: 4px; }\n"
        "QPushButton[theme~=\"role:prompt\"] { border: none; border-radius: 2px; padding: 0px; }\n"
        "QPushButton[theme~=\"role:outlined\"] { background: transparent; border-radius: 2px; }\n"
        "QAbstractButton[theme~=\"role:bare\"], QLineEdit[theme~=\"role:bare\"], QAbstractScrollArea[theme~=\"role:bare\"]"
        " { background: transparent; border: none;"
        " padding: 0; }\n"
        "QLineEdit[theme~=\"role:field\"] { background: transparent; border-radius: 2px; padding: 0 4px; }\n"
        "QLineEdit[theme~=\"role:wideField\"], QLabel[theme~=\"role:wideField\"] { background: transparent;"
        " border-radius: 2px; padding: 0 8px; }\n"
        // The dots of a hidden field are "•"; only a style sheet sets them on a line edit.
        "QLineEdit[theme~=\"role:bare\"], QLineEdit[theme~=\"role:wideField\"] { lineedit-password-character: 8226; }\n"
        "QPushButton[theme~=\"role:link\"] { background: transparent; border: none; border-radius: 2px;"
        " padding: 4px 12px; }\n");
    // The quote list: the horizontal bar is the strip under the rows, always shown, 12 px thick.
    sheet += QStringLiteral(
        "QTableView[theme~=\"role:quoteTable\"] { background-color: %1; border: none; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar:horizontal { background: %2; height: 13px; margin: 0;"
        " border: none; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::handle:horizontal { background: %3; border-radius: 6px;"
        " min-width: 40px; margin: 0 0 1px 0; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::add-line:horizontal,"
        " QTableView[theme~=\"role:quoteTable\"] QScrollBar::sub-line:horizontal { width: 0; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::add-page:horizontal,"
        " QTableView[theme~=\"role:quoteTable\"] QScrollBar::sub-page:horizontal { background: none; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar:vertical { background: %1; width: 8px; border: none; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::handle:vertical { background: %3; border-radius: 4px;"
        " min-height: 30px; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::add-line:vertical,"
        " QTableView[theme~=\"role:quoteTable\"] QScrollBar::sub-line:vertical { height: 0; }\n"
        "QTableView[theme~=\"role:quoteTable\"] QScrollBar::add-page:vertical,"
        " QTableView[theme~=\"role:quoteTable\"] QScrollBar::sub-page:vertical { background: none; }\n")
        .arg(theme_palette::hex(c.COLOR_1E1F22_FFFFFF), theme_palette::hex(c.COLOR_111111_F1F3F4), theme_palette::hex(c.COLOR_2A2E34_DDE1E6));
    // The date picker's month calendar.
    sheet += QStringLiteral(
        "QCalendarWidget[theme~=\"role:calendar\"] QWidget#qt_calendar_navigationbar { background-color: %1; }\n"
        "QCalendarWidget[theme~=\"role:calendar\"] QToolButton { color: %2; background: transparent; border: none;"
        " font-size: 14px; }\n"
        "QCalendarWidget[theme~=\"role:calendar\"] QMenu { background-color: %1; color: %2; }\n"
        "QCalendarWidget[theme~=\"role:calendar\"] QSpinBox { color: %2; background: %1; }\n"
        "QCalendarWidget[theme~=\"role:calendar\"] QAbstractItemView { background-color: %3; color: %2;"
        " selection-background-color: %4; selection-color: %5; outline: 0; }\n"
        "QCalendarWidget[theme~=\"role:calendar\"] QAbstractItemView:disabled { color: %6; }\n")
        .arg(ControlPaint::css(c.COLOR_2A2E34_F7F9FB), ControlPaint::css(c.COLOR_EEEEEE_222222), ControlPaint::css(c.COLOR_1E1F22_FFFFFF),
             ControlPaint::css(ControlColors::accent().resolve()), ControlPaint::css(ControlColors::tipButtonText().resolve()),
             ControlPaint::css(c.COLOR_C5CDD8_555555));
    // clang-format on
    sheet += ThemeMarks::roleRules();
    for (const ThemeScreenRules::Rules rules : ThemeScreenRules::kAll)
        sheet += rules();
    sheet += ThemeMarks::toneRules();
    return sheet;
}

}  // namespace theme_palette
}  // namespace

namespace ThemePalette {

void setSheet()
{
    qApp->setStyleSheet(styleSheet());
    theme_palette::g_applied = true;
    theme_palette::g_stale = false;
}

void apply(const ThemeData& data)
{
    theme_palette::g_dark = ThemeUtils::isDark();
    QApplication::setPalette(palette(data));
    // "Black" is the design's family name; the installed CJK font stands behind it. The same in
    // both themes: set again, it would have every widget lay out anew.
    QFont font = QApplication::font();
    font.setFamilies({data.fontFamily, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    if (font != QApplication::font())
        QApplication::setFont(font);
    // The first time, or after the sheet was taken away: the sheet itself, which styles every widget.
    if (!theme_palette::g_applied || qApp->styleSheet().isEmpty()) {
        setSheet();
        return;
    }
    theme_palette::Restyle::instance().all();
}

bool restylePending()
{
    return theme_palette::Restyle::instance().pending();
}

void markAdded()
{
    theme_palette::g_stale = true;
    if (!theme_palette::g_applied || theme_palette::g_reapplyQueued)
        return;
    theme_palette::g_reapplyQueued = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            theme_palette::g_reapplyQueued = false;
            if (theme_palette::g_stale)
                setSheet();
        },
        Qt::QueuedConnection);
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new theme_palette::ModeStyle);
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, qApp,
                     [](ThemeMode, const ThemeData& data) { apply(data); });
}

}  // namespace ThemePalette
