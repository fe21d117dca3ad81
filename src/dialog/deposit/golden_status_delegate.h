#pragma once

#include <functional>

#include <QStyledItemDelegate>

// Draws the status chip of a deposit row: 50 by 24, its text centred, with a 1-pixel border and
// rounded corners for a deposit that arrived. `deposited` tells, per row, which kind it is.
class GoldenStatusDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoldenStatusDelegate)
public:
    GoldenStatusDelegate(std::function<bool(int row)> deposited, QObject* parent = nullptr);
    ~GoldenStatusDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the chip stands in a cell: at the right edge, centred from top to bottom.
    static QRect chipRect(const QRect& cell);

private:
    std::function<bool(int)> m_deposited;
};
