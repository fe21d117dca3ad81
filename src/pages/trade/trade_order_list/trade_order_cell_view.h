#pragma once

#include <functional>

#include <QStyledItemDelegate>

// Draws the cells of the orders tab: the check box of the first column as its image, every other
// cell as its text in the model's colour, inset like the header titles.
class TradeOrderCellView final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeOrderCellView)
public:
    // Whether the row is ticked.
    using TickedOf = std::function<bool(int row)>;

    TradeOrderCellView(TickedOf tickedOf, QObject* parent = nullptr);
    ~TradeOrderCellView() override;

    static QString checkImage(bool ticked);
    static constexpr int kCheckWidth = 15;
    static constexpr int kTextSize = 14;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TickedOf m_tickedOf;
};
