#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QStyledItemDelegate>

// Draws a tick row of a StockDetailModel: time, price and quantity in the ratio 5 : 3 : 5 (a price
// wider than its share takes the room the time leaves), 25 px high, colours resolved in the theme
// in effect when the row is drawn.
class StockDetailDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockDetailDelegate)
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kPadding = 10;

    // The three cells of a row drawn in `row` with `metrics`.
    struct Cells {
        QRect time;
        QRect price;
        QRect quantity;
    };
    static Cells cells(const QRect& row, const QFontMetrics& metrics, const QString& time, const QString& price);

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
