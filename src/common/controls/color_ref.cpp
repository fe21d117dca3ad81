/*
 * Makes colour references and resolves them on use. A non-negative m_key selects the theme table;
 * fixed and default references keep -1 and use m_argb, so a default one resolves to fully
 * transparent.
 */
#include "common/controls/color_ref.h"

#include "common/color/ob_theme_color.h"

ColorRef ColorRef::key(ColorKey key)
{
    ColorRef ref;
    ref.m_key = key.index();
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
    if (m_key < 0)
        return QColor::fromRgba(m_argb);
    return OBThemeColor::instance().configColor(ColorKey::at(m_key));
}

QString ColorRef::keyName() const
{
    if (m_key < 0)
        return {};
    const std::string_view name = ColorKey::at(m_key).name();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}
