#pragma once

class QWidget;

// What a themed widget is, for the one style sheet of the theme (ThemePalette): a view marks its
// widgets with a role and never names a colour itself.
namespace ThemeRole {

// The dynamic property that carries the role.
inline constexpr char property[] = "themeRole";

// A page's own background (the window's colour).
inline constexpr char page[] = "page";
// The large title of a page.
inline constexpr char title[] = "title";
// Body text.
inline constexpr char text[] = "text";
// Labels and hints in the quieter colour.
inline constexpr char secondary[] = "secondary";
// A list or table over a screen's rows, with its header.
inline constexpr char list[] = "list";

void set(QWidget* widget, const char* role);

}  // namespace ThemeRole
