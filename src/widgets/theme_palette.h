#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

struct ThemeData;

// The one place where the theme's colours reach the widgets: the application palette and one
// style sheet generated from the colour table of the theme in effect. Views mark widgets with a
// ThemeRole; views that paint read the theme table at paint time. A theme switch replaces both,
// so every shown view restyles at once.
namespace ThemePalette {

QPalette palette(const ThemeData& data);
QString styleSheet();
// Replaces the application's palette, base font and style sheet by those of the theme in effect.
void apply(const ThemeData& data);
// Hands the application a sheet built now, for the theme and the marks in effect.
void setSheet();
// A control carries a mark the sheet in effect has no rule for: the sheet is built again once,
// later, when the marks made meanwhile are in as well.
void markAdded();
// Follows every theme applied from now on (ThemeUtils::applyTheme); a second call does nothing.
void install();

}  // namespace ThemePalette
