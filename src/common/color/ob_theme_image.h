#pragma once

#include <QString>

// Asset paths of themed pictures: every themed picture exists as "name.png" (dark) and
// "name_light.png" (light).
class OBThemeImage final {
public:
    static OBThemeImage& instance();
    QString configImage(const QString& name) const;

private:
    OBThemeImage() = default;
};
