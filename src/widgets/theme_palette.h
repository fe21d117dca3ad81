#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

struct ThemeData;

// The one place where the theme's colours reach the widgets: the application palette and one
// style sheet generated from the colour table, holding the rules of both themes. Views mark widgets
// with a ThemeRole; views that paint read the theme table at paint time. Every widget carries the
// theme it was styled in (modeProperty), which the sheet's rules select on; a theme switch sets the
// palette and restyles the widgets shown, each once, and a widget set aside when it is next shown,
// so the sheet itself, and with it Qt's restyle of every widget, stays as it is.
namespace ThemePalette {

// The dynamic property every widget carries: "dark" or "light", the theme it was last styled in.
inline constexpr char modeProperty[] = "themeMode";

QPalette palette(const ThemeData& data);
// The sheet of both themes for the marks in effect.
QString styleSheet();
// Replaces the application's palette and base font by those of the theme in effect, and restyles
// the widgets shown in it (the first time: hands the application its sheet).
void apply(const ThemeData& data);
// Hands the application a sheet built now, for the marks in effect.
void setSheet();
// Whether widgets set aside at the last switch still wait for the theme's colours (they take them
// before they are next shown in any case).
bool restylePending();
// A control carries a mark the sheet in effect has no rule for: the sheet is built again once,
// later, when the marks made meanwhile are in as well.
void markAdded();
// Follows every theme applied from now on (ThemeUtils::applyTheme); a second call does nothing.
void install();

}  // namespace ThemePalette
