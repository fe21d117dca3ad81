#pragma once

#include <functional>

#include <QFont>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>

#include "common/controls/color_ref.h"

// Draws the cells of a record list of the trade screen: the row's background (selected or not),
// the text in its column's colour (the row's text colour when it has none), and in the figure
// columns one line that shrinks from size 14 (or the list's figure size) down to 10 to fit.
class RecordCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordCellDelegate)
public:
    static constexpr int kPadding = 4;
    static constexpr int kTextSize = 14;
    static constexpr int kSmallestTextSize = 10;

    struct Colors {
        ColorRef row;
        ColorRef selectedRow;
        ColorRef text;
    };

    // `isSelected(row)`: whether the record of a row carries the selection flag.
    RecordCellDelegate(std::function<bool(int)> isSelected, QSet<int> shrinkingColumns, Colors colors,
                       QObject* parent = nullptr);
    ~RecordCellDelegate() override;

    // What a cell shows: its text as drawn (with an ellipsis where even the smallest size does not
    // fit) and the font it is drawn in.
    struct Shown {
        QString text;
        QFont font;
    };
    Shown shown(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The least width that shows every cell of `column` whole (a figure column at `figureSize`),
    // with the cell's padding.
    int neededWidth(const QAbstractItemModel& model, int column, const QWidget* widget,
                    int figureSize = kSmallestTextSize) const;
    // The size the figure columns start from: a list that gives every figure column the room of
    // one size draws them all in it, so that no figure reads smaller than the one beside it.
    void setFigureSize(int size) { m_figureSize = size; }

private:
    std::function<bool(int)> m_isSelected;
    QSet<int> m_shrinking;
    Colors m_colors;
    int m_figureSize = kTextSize;
};
