#pragma once

#include <functional>

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStaticText>
#include <QStyledItemDelegate>

#include "common/color/ob_color_config.h"

class QAbstractItemView;
class TextSweeps;

// Draws the cells of a quote list over a QuoteTableModel: the row's frame (selected or not), the
// cell text with its padding, the name with its "池" badge, and the one-second sweep behind a
// red or green text that changed (TextChangeAnimation). While sweeps run, their cells alone are
// repainted at each frame. A cell's text is laid out once and drawn from that layout until the
// text or the cell's width changes: most cells of a row that a quote repaints, and every cell a
// sweep repaints, show the text they showed before.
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
    // The view's frames pace the sweeps: `request` asks for one, at which the view calls tickSweeps().
    void useFrames(std::function<void()> request);
    void tickSweeps();
    // Cells sweeping now, and the stocks they belong to (tests).
    int runningSweeps() const;
    QSet<QString> sweepingCodes() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // A cell's text as laid out for drawing: elided to the width it was made for.
    struct Shaped {
        QString text;
        int width = 0;
        QStaticText layout;
    };
    const Shaped& shaped(const QString& innerCode, int column, const QString& text, int width,
                         const QFont& font) const;
    void paintBadge(QPainter* painter, const QRect& box) const;

    OBColorConfig m_colors;
    mutable QHash<QPair<QString, int>, Shaped> m_shaped;
    // The last text shown per (innerCode, column).
    TextSweeps* m_sweeps = nullptr;
};
