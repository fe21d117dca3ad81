#pragma once

#include <QColor>
#include <QHash>
#include <QString>

#include "common/color/abs_theme_color_config.h"

// The program's one colour resolver: the dark or the light table by ThemeUtils::isDark, opaque
// black for a key the table lacks. A key is a name, never parsed: "#COLOR_..." and "COLOR_..."
// are different keys.
class OBThemeColor final : public AbsThemeColorConfig {
public:
    static OBThemeColor& instance();
    QColor configColor(const QString& key) const override;

    static const QHash<QString, QRgb>& darkColor();
    static const QHash<QString, QRgb>& lightColor();

private:
    OBThemeColor() = default;
};
