#pragma once

#include <QColor>
#include <QString>

// Resolves a colour key through the theme in effect.
class AbsThemeColorConfig {
public:
    virtual ~AbsThemeColorConfig() = default;
    virtual QColor configColor(const QString& key) const = 0;
};
