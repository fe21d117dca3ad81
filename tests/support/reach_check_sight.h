#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QLabel;
class QWidget;

// What the layout checks of reach_check.h share: where a widget lies in its window, what of it
// shows there and what cuts it, and what a user reads or presses.
namespace reach_check {

// Pixels a control may lose at an edge to the widget that holds it (a border drawn over it).
inline constexpr int kCutTolerance = 2;

// The text a control shows: a button's or a label's, a field's hint.
QString textOf(const QWidget* widget);

// Whether a user presses `widget`: a button, a field, a tab, a link, or anything with a hand
// pointer.
bool pressable(const QWidget* widget);

// Whether a press passes through `widget` or a widget that holds it, to what lies below.
bool passesPresses(const QWidget* widget, const QWidget* top);

// Where `widget` lies, in `top`'s coordinates.
QRect rectIn(const QWidget* widget, const QWidget* top);

// Whether `after` lost more of `before` than a border's width each way.
bool lost(const QRect& before, const QRect& after);

// Whether `by` cuts `before` from the left or right (`across`), or from above or below: by its
// extent in that direction alone, since a rect that lies wholly beside it loses its height too.
bool cutsAlong(const QRect& before, const QRect& by, bool across);

// Whether `widget` is the viewport of a scroll area that a user can scroll to bring back what it
// cuts of `before` (`by` is its rect): a scroll bar in each direction it cuts that is not switched
// off and has room to move. A viewport that cannot scroll that way cuts as any other widget does.
bool scrollsBack(const QWidget* widget, const QRect& before, const QRect& by);

struct Sight {
    QRect shown;
    const QWidget* cutBy = nullptr;
    bool scrolled = false;
};

// What is left in sight of `whole` (in `top`'s coordinates, drawn by `from`) once every widget
// that holds `from` has cut it, and the first of them that cut it where no scrolling brings it
// back.
Sight sightOf(const QRect& whole, const QWidget* from, const QWidget* top);

// How `sight` of `whole` is cut, and by what, for a fault's line.
QString cutText(const Sight& sight, const QRect& whole, const QWidget* top);

// Whether `widget` shows with a size in the window `top`.
bool shownIn(const QWidget* widget, const QWidget* top);

// A text the program shortened on purpose ends in, or holds, an ellipsis.
bool cutOnPurpose(const QString& text);

// Where the text of `label` is drawn, in `top`'s coordinates: inside its margins, by its alignment.
QRect textRectOf(const QLabel* label, const QWidget* top);

// Whether `widget` paints anything of its own: a leaf control, a custom widget, or a container
// with a background.
bool paintsItself(const QWidget* widget);

// What of `widget` (its rect `whole` in `top`'s coordinates) shows where it stands, nothing scrolled,
// and the first widget that holds it and cuts it from above or below.
struct Shown {
    QRect rect;
    const QWidget* cutBy = nullptr;
};
Shown shownOf(const QRect& whole, const QWidget* widget, const QWidget* top);

// The height of one row of `view`: its first row as laid out, a table's row height, or a row as
// its delegate sizes one.
int rowHeightOf(const QAbstractItemView* view);

// The part of `widget` (whole, in `top`'s coordinates) that shows, cut by every widget that holds
// it up to `top`.
QRect inSight(const QWidget* widget, const QWidget* top);

// Whether `widget` is a list or a part of one (its viewport, its header).
bool inList(const QWidget* widget, const QWidget* top);

// The widget of `top` that draws at `at`, the deepest under it.
QWidget* widgetAt(QWidget* top, const QPointF& at);

}  // namespace reach_check
