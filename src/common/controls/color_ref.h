#pragma once

#include <QColor>
#include <QString>

// A colour as the controls take it: a key of the theme's colour table, resolved each time it is
// used so that a control follows a theme switch, or a fixed ARGB value.
class ColorRef final {
public:
    ColorRef() = default;

    static ColorRef key(const QString& key);
    static ColorRef fixed(QRgb argb);

    // The colour in the theme in effect now; opaque black for a key the table lacks.
    QColor resolve() const;
    bool isKey() const { return !m_key.isEmpty(); }
    const QString& keyName() const { return m_key; }

    bool operator==(const ColorRef&) const = default;

private:
    QString m_key;
    QRgb m_argb = 0;
};
