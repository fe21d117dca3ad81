#pragma once

#include "common/quote_panel_format.h"

class QLabel;
class QWidget;

// How the quote panels put a formatted text on a label: text and colour, the colour resolved in
// the theme in effect, nothing touched when neither changed.
namespace QuotePanelText {

void show(QLabel* label, const QuotePanelFormat::Text& text);
// A 14 px label (the panels' one text size) with its object name.
QLabel* label(QWidget* parent, const QString& objectName, Qt::Alignment alignment, int pixelSize = 14);

}  // namespace QuotePanelText
