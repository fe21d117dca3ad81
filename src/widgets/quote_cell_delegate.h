#pragma once

#include <QSet>
#include <QStyledItemDelegate>

#include "common/color/ob_color_config.h"

class QAbstractItemView;
class TextSweeps;

// Draws the cells of a quote list over a QuoteTableModel: the row's frame (selected or not), the
// cell text with its padding, the name with its "池" badge, and the one-second sweep behind a
// red or green text that changed (TextChangeAnimation). While sweeps run, a frame timer repaints
// those cells alone.
class QuoteCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteCellDelegate)
public:
    static constexpr int kPadding = 14;
    // The name column's text widths without and with the badge.
    static constexpr int kNameWidth = 98;
    static constexpr int kNameWidthWithBadge = 79;
    // Cells whose last text is remembered at most; beyond it the cells not sweeping are
    // forgotten, as rows scrolled far away would be (their next change shows no sweep).
    static constexpr int kRememberedCells = 20000;

    explicit QuoteCellDelegate(QAbstractItemView* view);

    // Takes the colours of the theme in effect (after a theme switch).
    void reloadTheme();
    // Forgets every cell's last text (the rows were replaced).
    void forgetCells();
    // Cells sweeping now, and the stocks they belong to (tests).
    int runningSweeps() const;
    QSet<QString> sweepingCodes() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintBadge(QPainter* painter, const QRect& box) const;

    OBColorConfig m_colors;
    // The last text shown per (innerCode, column).
    TextSweeps* m_sweeps = nullptr;
};
