#include "widgets/theme_palette.h"

#include <QApplication>
#include <QFont>

#include "common/color/ob_color_config.h"
#include "common/color/theme_utils.h"

namespace {
namespace theme_palette {

// The toast and the loading layer look the same in both themes: dark glass over the page.
constexpr auto kOverlayGlass = "rgba(0, 0, 0, 90)";
constexpr auto kToastGlass = "rgba(40, 40, 40, 220)";
constexpr auto kOverlayText = "#FFFFFF";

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
    return palette;
}

QString styleSheet()
{
    const OBColorConfig c;
    // clang-format off
    return QStringLiteral(
        "*[themeRole=\"page\"] { background-color: %1; }\n"
        "QLabel[themeRole=\"title\"] { color: %2; font-size: 28px; }\n"
        "QLabel[themeRole=\"text\"] { color: %2; }\n"
        "QLabel[themeRole=\"secondary\"] { color: %3; }\n"
        "QAbstractItemView[themeRole=\"list\"] { background-color: %1; color: %2; border: none;"
        " selection-background-color: %4; selection-color: %2; }\n"
        "QAbstractItemView[themeRole=\"list\"] QHeaderView::section { background-color: %5; color: %6;"
        " border: none; padding: 0 8px; }\n"
        "QLabel#overlay_loading { background-color: %7; color: %9; font-size: 28px; }\n"
        "QLabel#overlay_toast { background-color: %8; color: %9; padding: 8px 16px; border-radius: 6px; }\n")
        .arg(theme_palette::hex(c.COLOR_1E1F22_FFFFFF), theme_palette::hex(c.COLOR_FFFFFF_2222222), theme_palette::hex(c.COLOR_C5CDD8_888888),
             theme_palette::hex(c.COLOR_2A2E34_F1F6FB), theme_palette::hex(c.COLOR_1E1F22_F7F9FB), theme_palette::hex(c.COLOR_A0ABB5_7A8590),
             QLatin1String(theme_palette::kOverlayGlass), QLatin1String(theme_palette::kToastGlass), QLatin1String(theme_palette::kOverlayText));
    // clang-format on
}

void apply(const ThemeData& data)
{
    QApplication::setPalette(palette(data));
    // "Black" is the design's family name; the installed CJK font stands behind it.
    QFont font = QApplication::font();
    font.setFamilies({data.fontFamily, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    qApp->setStyleSheet(styleSheet());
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
