#pragma once

#include <optional>

#include <QColor>
#include <QHash>
#include <QString>

#include "common/color/abs_theme_color_config.h"
#include "common/color/color_keys.h"

// The program's one colour resolver: the dark or the light table by ThemeUtils::isDark, opaque
// black for a key the table lacks. A key is a name, never parsed: "#COLOR_..." and "COLOR_..."
// are different keys.
class OBThemeColor final : public AbsThemeColorConfig {
public:
    static OBThemeColor& instance();
    QColor configColor(ColorKey key) const override;
    QColor configColorOfText(const QString& key) const override;

    static const QHash<QString, QRgb>& darkColor();
    static const QHash<QString, QRgb>& lightColor();

    // While it lives, every colour resolves through the variant given, whichever theme is in
    // effect: the theme's style sheet is written for both variants at once. One at a time, on the
    // UI thread.
    class Variant final {
    public:
        explicit Variant(bool dark);
        ~Variant();
        Variant(const Variant&) = delete;
        Variant& operator=(const Variant&) = delete;

    private:
        std::optional<bool> m_previous;
    };

private:
    OBThemeColor() = default;
    static bool darkInEffect();
};
