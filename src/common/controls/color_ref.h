#pragma once

#include <QColor>
#include <QString>

#include "common/color/color_keys.h"

// A colour as the controls take it: a key of the theme's colour table, resolved each time it is
// used so that a control follows a theme switch, or a fixed ARGB value.
class ColorRef final {
public:
    ColorRef() = default;

    static ColorRef key(ColorKey key);
    static ColorRef fixed(QRgb argb);

    // The colour in the theme in effect now.
    QColor resolve() const;
    bool isKey() const { return m_key >= 0; }
    // The key's text ("#COLOR_..."), or an empty string for a fixed colour.
    QString keyName() const;

    bool operator==(const ColorRef&) const = default;

private:
    int m_key = -1;
    QRgb m_argb = 0;
};
