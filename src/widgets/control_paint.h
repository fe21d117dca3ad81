#pragma once

class QAbstractScrollArea;
class QColor;
class QFont;
class QLineEdit;
class QObject;
class QPainter;
class QPalette;
class QPushButton;
class QString;
class QTableView;
class QWidget;

// Small drawing helpers the shared controls have in common.
namespace ControlPaint {

// The size of the text of most dialogs, forms and rows, in logical pixels.
inline constexpr int kTextSize = 14;

// The widget's font at `pixelSize` logical pixels, bold (weight 700) when asked.
QFont font(const QWidget* widget, int pixelSize, bool bold = false);
// `font` at `pixelSize` logical pixels, its weight and the rest kept.
QFont resized(QFont font, int pixelSize);
// Sets the colour of a label's or field's text (the colour comes from the theme, resolved by
// the caller at that moment).
void setTextColor(QWidget* widget, const QColor& color);
// Gives a list or text area and its viewport the palette (the rows' background is the viewport's
// Base). Under the application's style sheet a palette set on the area no longer reaches the
// viewport once it is polished: it would keep the theme it was first shown in.
void setAreaPalette(QAbstractScrollArea* area, const QPalette& palette);
// A colour for a style sheet, alpha included.
QString css(const QColor& color);
// The style's focus frame around `widget` while it has the keyboard focus.
void focusFrame(QPainter& painter, QWidget* widget);
// A flat dialog button: its background and text colours, rounded corners, a frame in the text
// colour while it has the keyboard focus.
void dialogButton(QPushButton* button, const QColor& background, const QColor& text, int pixelSize);
// The width `field` needs to show its hint whole with `padding` pixels of its style sheet on each
// side (its frame and text margins added).
int hintWidth(const QLineEdit* field, int padding);
// Moves a top-level widget to the centre of the screen it opens on.
void centreOnScreen(QWidget* widget);
// A record table drawn by its own delegate: no grid, frame, selection, editing or keyboard focus;
// rows and the header `rowHeight` high, columns sized by the view; taps on the viewport reach
// `tapWatcher`; no horizontal scroll bar; text at 12 pixels on one line.
void recordTable(QTableView* table, int rowHeight, QObject* tapWatcher);

}  // namespace ControlPaint
