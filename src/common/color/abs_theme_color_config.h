#pragma once

#include <QColor>
#include <QString>

#include "common/color/color_keys.h"

// Resolves a colour key through the theme in effect.
class AbsThemeColorConfig {
public:
    virtual ~AbsThemeColorConfig() = default;
    // A key of the table, checked when the code compiles.
    virtual QColor configColor(ColorKey key) const = 0;
    // A key known only at run time, by its exact text: opaque black for a text the table lacks.
    virtual QColor configColorOfText(const QString& key) const = 0;
};
