#pragma once

#include <functional>

#include <QStyledItemDelegate>

#include "common/controls/color_ref.h"

// Draws the status chip of a deposit row: 50 by 24 (wider when its text needs it), its text
// centred, with a 1-pixel border and rounded corners for a deposit that arrived, and the row's
// bottom line in `lineColor`. `deposited` tells, per row, which kind it is.
class GoldenStatusDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoldenStatusDelegate)
public:
    GoldenStatusDelegate(const ColorRef& lineColor, std::function<bool(int row)> deposited, QObject* parent = nullptr);
    ~GoldenStatusDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a chip `textWidth` wide of text stands in a cell: at the right edge, centred from top
    // to bottom.
    static QRect chipRect(const QRect& cell, int textWidth);

private:
    ColorRef m_lineColor;
    std::function<bool(int)> m_deposited;
};
