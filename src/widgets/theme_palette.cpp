#include "widgets/theme_palette.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "common/color/ob_color_config.h"
#include "common/color/theme_utils.h"

namespace {
void applyPalette(const ThemeData& data)
{
    const OBColorConfig colors;
    QPalette palette;
    palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
    palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
    palette.setColor(QPalette::WindowText, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::Text, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::ButtonText, colors.COLOR_FFFFFF_2222222);
    palette.setColor(QPalette::Button, colors.COLOR_2A2E34_F7F9FB);
    palette.setColor(QPalette::Inactive, QPalette::Text, data.unselectedWidgetColor);
    QApplication::setPalette(palette);
    // "Black" is the design's family name; the installed CJK font stands behind it.
    QFont font = QApplication::font();
    font.setFamilies({data.fontFamily, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
}
}  // namespace

namespace ThemePalette {

void install()
{
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::themeApplied, qApp,
                     [](ThemeMode, const ThemeData& data) { applyPalette(data); });
}

}  // namespace ThemePalette
