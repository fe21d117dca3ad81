#pragma once

#include <QString>

class QWidget;

// Fills a page that is not built yet with its translated title in the theme's colours.
namespace PlaceholderPage {
void fill(QWidget* page, const QString& titleKey);
}  // namespace PlaceholderPage
