#pragma once

class ColorRef;
class QColor;
class QFont;
class QLineEdit;
class QPainter;
class QPushButton;
class QString;
class QWidget;

// Small drawing helpers the shared controls have in common.
namespace ControlPaint {

// The size of the text of most dialogs, forms and rows, in logical pixels.
inline constexpr int kTextSize = 14;

// The widget's font at `pixelSize` logical pixels, bold (weight 700) when asked.
QFont font(const QWidget* widget, int pixelSize, bool bold = false);
// `font` at `pixelSize` logical pixels, its weight and the rest kept.
QFont resized(QFont font, int pixelSize);
// A colour for a style sheet, alpha included.
QString css(const QColor& color);
// The style's focus frame around `widget` while it has the keyboard focus.
void focusFrame(QPainter& painter, QWidget* widget);
// A flat dialog button: its background and text colours, rounded corners, a frame in the text
// colour while it has the keyboard focus.
void dialogButton(QPushButton* button, const ColorRef& background, const ColorRef& text, int pixelSize);
// The width `field` needs to show its hint whole with `padding` pixels of its style sheet on each
// side (its frame and text margins added).
int hintWidth(const QLineEdit* field, int padding);
// The cancel and apply buttons of a money form: prompt buttons, the cancel in the trade screen's
// cancel colours, the apply in the tip dialog's.
void formButtons(QPushButton* cancel, QPushButton* apply);
// Moves a top-level widget to the centre of the screen it opens on.
void centreOnScreen(QWidget* widget);

}  // namespace ControlPaint
