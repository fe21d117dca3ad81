#pragma once

#include <QRect>
#include <QStringList>

class QRegularExpression;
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
// program cut itself with an ellipsis is not. Every list and table in view is rendered and its
// cells read as drawn, whichever delegate draws them: a cell whose text is shortened with an
// ellipsis its record does not hold, cut by a clip, or running past its cell (or past the list's
// edge where the list does not scroll sideways) is named. A label whose glyphs pass its own edges
// (a descender cut under a wrapped line) is named from their ink, and so is a text a control
// paints shortened with an ellipsis that it does not hold so (a field's hint, a chosen value its
// list shows whole). Empty when every text shows whole.
QStringList clippedTexts(QWidget* top);

// What a user cannot read for another text on it. Every shown widget of the window `top` is
// painted on its own (what it holds aside) and the texts it draws are measured: two of them lying
// over one another (a chart's axis figures in a pane too low for both) are named. Empty when no
// widget draws a text over another.
QStringList overlappingTexts(QWidget* top);

// Texts a line runs through or touches. The window `top` is painted whole and every text it draws
// is measured against the lines drawn with it: a chart's line through the text (a top line drawn
// over the price line), or a frame's side or a line running past the text at both ends within
// 1.5 px of its glyphs (a title against its button's frame, a caption against its field's border),
// is named. Empty when every text keeps clear of the lines.
QStringList textsOnLines(QWidget* top);

// What a panel painted over it hides. Every shown label of the window `top` whose text, and every
// shown list or table whose rows, lie under a widget stacked above it or above a widget that
// holds it (a panel its layout pushed over it, a button laid on it) is named with what covers it
// and where. Empty when nothing lies under another widget.
QStringList coveredWidgets(QWidget* top);

// Lists too low for their records. Every shown list or table of the window `top` (column headers
// aside) with room for fewer than `floor` whole rows in what shows of it, without scrolling
// anything that holds it, is named with the rows it has room for and what cuts it.
QStringList shortLists(QWidget* top, int floor);

// Whether `rect` (in `widget`'s coordinates) shows whole in its window `top` as the window stands,
// nothing scrolled.
bool wholeInSight(const QWidget* widget, const QRect& rect, const QWidget* top);

// Waits, up to `timeoutMs`, until the layout of `top` holds still: every shown widget where it was
// over several turns of the event loop, with the layout requests sent. False when it kept moving.
bool waitForSettledLayout(QWidget* top, int timeoutMs = 5000);

// A name for `widget` a reader finds in the code: its object name, or its class and text, after
// the nearest named widget that holds it.
QString controlName(const QWidget* widget);

// What an inner scroll area hides as the window stands. Every shown label with a text and every
// control a user presses that lies in what a scroll area of the window `top` scrolls up and down
// (a list's rows aside) and is not whole in that area's viewport, nothing scrolled, is named with
// the area and how much of it shows: a user does not know to scroll a small area for a figure.
QStringList foldedWidgets(QWidget* top);

// Rows a click misses. In every shown list or table of `top` the places of its first `floor` rows
// in view (whichever records lie there, as its rows are sized) are pressed at their middle and
// near their top and bottom, as Qt finds the widget under a mouse press: a row in sight there but
// lying under a scroll bar or another widget is named with what takes the press.
QStringList rowsUnderOtherWidgets(QWidget* top, int floor);

// Widgets of `top` whose object name matches `pattern`: fewer than `count` of them shown and whole
// in sight, nothing scrolled, gives one line naming those that are not. Empty when enough are.
QStringList fewerWholeThan(QWidget* top, const QRegularExpression& pattern, int count);

// Texts a widget paints (a button's title) that run past the widget, or past the window's edge or
// up to less than `margin` pixels from it, are named with the room they lack.
QStringList textsAtTheEdge(QWidget* top, int margin);

// Figures a screen must show. Each widget of the window `top` named in `names` that is hidden, has
// no size or does not lie whole in sight as the window stands (nothing scrolled: not below the
// fold of a scroll area) is named with why, and so is a name no widget of the window carries.
// Empty when every one of them shows.
QStringList hiddenFigures(QWidget* top, const QStringList& names);

// Texts a painted widget must draw. Each of `texts` that `widget` does not draw whole inside its
// own rect (left out, cut by a clip, or running past its edge) is named. A text drawn in several
// runs (a change of font between scripts) counts as drawn when its runs follow one another.
// Empty when every one is drawn whole.
QStringList undrawnTexts(QWidget* widget, const QStringList& texts);

// Texts cut with room to spare. Every shown label of the window `top` that shows its text
// shortened with an ellipsis, its whole text in its tool tip, is named when the whole text would
// fit in the label and the room its row leaves free: the gaps between the widgets beside it
// (beyond a layout's spacing) and after the last of them, up to the edge of what holds them.
// Empty when every shortened text had no room.
QStringList needlessEllipses(QWidget* top);
