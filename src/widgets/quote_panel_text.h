#pragma once

#include "common/quote_panel_format.h"

class QLabel;
class QLayout;
class QWidget;

// How the quote panels put a formatted text on a label: text and colour, the colour resolved in
// the theme in effect, nothing touched when neither changed.
namespace QuotePanelText {

void show(QLabel* label, const QuotePanelFormat::Text& text);
// A 14 px label (the panels' one text size) with its object name.
QLabel* label(QWidget* parent, const QString& objectName, Qt::Alignment alignment, int pixelSize = 14);

// A line of the quote panels (a book level, a quote field): 12 px at each side and 2.5 px above
// and below (whole pixels alternate 2 and 3), closed up to 0 above and 1 below when `dense`, where
// the column is short.
void setLineMargins(QLayout* line, bool dense);
// What closing up one line saves.
int denseLineSaving();

}  // namespace QuotePanelText
