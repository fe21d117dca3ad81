#include "widgets/theme_palette.h"

#include <QApplication>
#include <QFont>
#include <QMetaObject>

#include "common/color/ob_color_config.h"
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

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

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

void setSheet()
{
    qApp->setStyleSheet(styleSheet());
    theme_palette::g_applied = true;
    theme_palette::g_stale = false;
}

void apply(const ThemeData& data)
{
    QApplication::setPalette(palette(data));
    // "Black" is the design's family name; the installed CJK font stands behind it.
    QFont font = QApplication::font();
    font.setFamilies({data.fontFamily, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    setSheet();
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
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, qApp,
                     [](ThemeMode, const ThemeData& data) { apply(data); });
}

}  // namespace ThemePalette
