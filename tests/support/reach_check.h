#pragma once

#include <QStringList>

class QWidget;

// What a user can press. Every shown control of the window `top` (a button, a tab, a link, a
// field, anything with a hand pointer) is hit tested at its centre and near its edges, as Qt finds
// the widget under a mouse press: a control covered there by another widget, cut by the widget
// that holds it or lying outside the window is named, with what is in its way. A control cut only
// by the viewport of a scroll area that scrolls that way is reached by scrolling: the part shown
// is tested. Empty when every control can be pressed.
QStringList unreachableControls(QWidget* top);

// What a user cannot read whole. Every shown label of the window `top` whose text is wider than
// the label (or, where it wraps, taller), and every shown column title wider than its column, is
// named with the text and the room it has, and so is a text that fits its label but runs past the
// window or a widget that holds the label (scroll areas that scroll to it aside). A label the
// program cut itself with an ellipsis is not; a cell of a record list in view that its delegate
// cut with one is. Empty when every text shows whole.
QStringList clippedTexts(QWidget* top);

// A name for `widget` a reader finds in the code: its object name, or its class and text, after
// the nearest named widget that holds it.
QString controlName(const QWidget* widget);
