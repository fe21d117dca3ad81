#include "common/controls/color_ref.h"

#include "common/color/ob_theme_color.h"

ColorRef ColorRef::key(const QString& key)
{
    ColorRef ref;
    ref.m_key = key;
    return ref;
}

ColorRef ColorRef::fixed(QRgb argb)
{
    ColorRef ref;
    ref.m_argb = argb;
    return ref;
}

QColor ColorRef::resolve() const
{
    if (m_key.isEmpty())
        return QColor::fromRgba(m_argb);
    return OBThemeColor::instance().configColor(m_key);
}
