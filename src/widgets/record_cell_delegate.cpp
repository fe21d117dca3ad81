/*
 * Paints the cells of a record list and measures how wide a column has to be. Painting asks shown
 * for the final text and font, so a caller of shown gets what is drawn. Both shown and neededWidth
 * measure with the same base font and padding, which keeps a computed width in step with the
 * fitting.
 */
#include "widgets/record_cell_delegate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include "widgets/control_paint.h"

RecordCellDelegate::RecordCellDelegate(std::function<bool(int)> isSelected, QSet<int> shrinkingColumns, Colors colors,
                                       QObject* parent)
    : QStyledItemDelegate(parent),
      m_isSelected(std::move(isSelected)),
      m_shrinking(std::move(shrinkingColumns)),
      m_colors(std::move(colors))
{
}

RecordCellDelegate::~RecordCellDelegate() = default;

RecordCellDelegate::Shown RecordCellDelegate::shown(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const int width = option.rect.width() - 2 * kPadding;
    QFont font = ControlPaint::font(option.widget, kTextSize);
    // Widths are measured unrounded: a text whose rounded width just fits may be a fraction of a
    // pixel wider, and would lose its last digit to the ellipsis.
    const auto fits = [&text, width](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text) <= width; };
    if (m_shrinking.contains(index.column())) {
        font.setPixelSize(m_figureSize);
        // From 14 the loop tries 14, 13, 12 and 11, and a size that fails leaves the font one
        // smaller. When 11 fails the font stands at 10, which only the check at the return
        // measures.
        for (int size = m_figureSize; size > kSmallestTextSize; --size) {
            font.setPixelSize(size);
            if (fits(font))
                break;
            font.setPixelSize(size - 1);
        }
    }
    return {fits(font) ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width), font};
}

void RecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    // Without a selection function no row counts as selected.
    const bool selected = m_isSelected && m_isSelected(index.row());
    painter->fillRect(option.rect, (selected ? m_colors.selectedRow : m_colors.row).resolve());
    const QVariant brush = index.data(Qt::ForegroundRole);
    const QColor color = brush.isValid() ? brush.value<QBrush>().color() : m_colors.text.resolve();
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const Shown cell = shown(option, index);
    painter->setFont(cell.font);
    painter->setPen(color);
    painter->drawText(option.rect.adjusted(kPadding, 0, -kPadding, 0), int(align), cell.text);
    painter->restore();
}

// Walks all rows and formats each cell, so the cost grows with the list.
int RecordCellDelegate::neededWidth(const QAbstractItemModel& model, int column, const QWidget* widget,
                                    int figureSize) const
{
    QFont font = ControlPaint::font(widget, kTextSize);
    if (m_shrinking.contains(column))
        font.setPixelSize(figureSize);
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model.index(row, column).data(Qt::DisplayRole).toString()));
    // A widest text of 52.3 gives 53 + 8 + 1 = 62, which leaves 54 inside the padding. A column
    // with no text needs 0, without padding.
    return widest == 0 ? 0 : int(std::ceil(widest)) + 2 * kPadding + 1;
}
