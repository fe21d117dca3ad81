#pragma once

#include <functional>

#include <QSet>
#include <QStyledItemDelegate>

// Draws the cells of the positions list: the row's background (selected or not), the text in
// its column's colour (the row's text colour when it has none), and in the figure columns one
// line that shrinks from size 14 down to 10 to fit.
class PositionCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PositionCellDelegate)
public:
    static constexpr int kPadding = 4;
    static constexpr int kTextSize = 14;
    static constexpr int kSmallestTextSize = 10;

    // `isSelected(row)`: whether the position of a row carries the selection flag.
    PositionCellDelegate(std::function<bool(int)> isSelected, QSet<int> shrinkingColumns, QObject* parent = nullptr);
    ~PositionCellDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<bool(int)> m_isSelected;
    QSet<int> m_shrinking;
};
