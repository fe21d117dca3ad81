#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class TextSweeps;

// Draws a two-line row of the compact watch list: the name with its pool badge, then the market
// tag, the held badge and the code; the last price and the signed change per cent at the right.
// Colours are resolved when the row is drawn, so a theme switch needs a repaint only. A price or
// per cent that changed sweeps its highlight for a second (TextChangeAnimation).
class OptionalListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalListDelegate)
public:
    static constexpr int kRowHeight = 49;

    explicit OptionalListDelegate(QAbstractItemView* view);

    // Forgets every cell's last text (the rows were replaced).
    void forgetCells();
    int runningSweeps() const;

    // The widest the name may be in a list `width` wide.
    static int nameWidth(double width, bool badge);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The price (part 0) and the per cent (part 1) of each row.
    TextSweeps* m_sweeps = nullptr;
};
