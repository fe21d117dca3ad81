#pragma once

class QLabel;
class QWidget;

// Lays out a page that is not built yet: its title in the middle, in the theme's title style.
// The page sets the title's text when it refreshes.
namespace PlaceholderPage {
QLabel* fill(QWidget* page);
}  // namespace PlaceholderPage
