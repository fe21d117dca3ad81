/*
 * Resolves theme colours from ColorKeys::kTable, whose entries carry a dark and a light value.
 * Both lookups first ask darkInEffect, where a live Variant outranks ThemeUtils::isDark. A
 * ColorKey indexes the table directly, while a text key goes through one of two hashes, each built
 * on first use and kept from then on.
 */
#include "common/color/ob_theme_color.h"

#include <optional>

#include "common/color/theme_utils.h"

namespace {
namespace ob_theme_color {

// Set while an OBThemeColor::Variant lives.
std::optional<bool> g_forcedDark;

QHash<QString, QRgb> buildTable(bool dark)
{
    QHash<QString, QRgb> table;
    for (const ColorKeys::Entry& color : ColorKeys::kTable)
        table.insert(QString::fromLatin1(color.key.data(), qsizetype(color.key.size())), dark ? color.dark : color.light);
    return table;
}

}  // namespace ob_theme_color
}  // namespace

OBThemeColor& OBThemeColor::instance()
{
    static OBThemeColor resolver;
    return resolver;
}

bool OBThemeColor::darkInEffect()
{
    return ob_theme_color::g_forcedDark ? *ob_theme_color::g_forcedDark : ThemeUtils::isDark();
}

QColor OBThemeColor::configColor(ColorKey key) const
{
    const ColorKeys::Entry& entry = ColorKeys::kTable[key.index()];
    return QColor::fromRgba(darkInEffect() ? entry.dark : entry.light);
}

QColor OBThemeColor::configColorOfText(const QString& key) const
{
    const QHash<QString, QRgb>& table = darkInEffect() ? darkColor() : lightColor();
    // The fallback spells out its alpha byte because fromRgba keeps alpha: a plain 0 would be
    // fully transparent.
    return QColor::fromRgba(table.value(key, 0xFF000000));
}

OBThemeColor::Variant::Variant(bool dark) : m_previous(ob_theme_color::g_forcedDark)
{
    ob_theme_color::g_forcedDark = dark;
}

OBThemeColor::Variant::~Variant()
{
    // Restoring the saved value, rather than clearing it, leaves an enclosing Variant in force,
    // provided the two end in reverse order of creation.
    ob_theme_color::g_forcedDark = m_previous;
}

const QHash<QString, QRgb>& OBThemeColor::darkColor()
{
    static const QHash<QString, QRgb> table = ob_theme_color::buildTable(true);
    return table;
}

const QHash<QString, QRgb>& OBThemeColor::lightColor()
{
    static const QHash<QString, QRgb> table = ob_theme_color::buildTable(false);
    return table;
}
