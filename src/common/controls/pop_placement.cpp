/*
 * Turns a placement into a rectangle with no negative side, and builds the placement that hangs a
 * panel under an anchor.
 */
#include "common/controls/pop_placement.h"

QRectF PopPlacement::panelRect() const
{
    return QRectF(x + leftOffset, y + topOffset, qMax<qreal>(width, 0), qMax<qreal>(height, 0));
}

PopPlacement PopPlacement::below(const QRectF& anchor, qreal width, qreal height)
{
    PopPlacement placement;
    placement.x = anchor.left();
    placement.y = anchor.bottom();
    placement.width = width;
    placement.height = height;
    return placement;
}
