#pragma once

#include <QPointF>
#include <QRectF>

// Where the anchored pop-up layer puts its panel, in logical pixels from the top-left corner of
// the window: the arguments of PopToastManager::buildUI that are numbers.
class PopPlacement final {
public:
    qreal x = 0;
    qreal y = 0;
    qreal height = 0;
    qreal leftOffset = 0;
    qreal topOffset = 0;
    qreal width = 0;

    // The panel stands below an empty strip `y` high, shifted right by x + leftOffset and down by
    // topOffset: its top-left corner is (x + leftOffset, y + topOffset).
    QRectF panelRect() const;

    // The placement that opens a panel of `width` by `height` right under `anchor` (a field's box
    // in window coordinates), left edges aligned.
    static PopPlacement below(const QRectF& anchor, qreal width, qreal height);
};
