#pragma once

// Turns the applied theme into the application's palette and base font, now and whenever the
// theme changes.
namespace ThemePalette {
void install();
}  // namespace ThemePalette
