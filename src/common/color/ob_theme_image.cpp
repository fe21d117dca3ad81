/*
 * Builds asset paths from ThemeUtils::isDark at each call, so a live OBThemeColor::Variant has no
 * effect here and a stored path does not follow a theme switch.
 */
#include "common/color/ob_theme_image.h"

#include "common/color/theme_utils.h"

OBThemeImage& OBThemeImage::instance()
{
    static OBThemeImage images;
    return images;
}

QString OBThemeImage::configImage(const QString& name) const
{
    const QString suffix = ThemeUtils::isDark() ? QString() : QStringLiteral("_light");
    return QStringLiteral("assets/images/") + name + suffix + QStringLiteral(".png");
}
