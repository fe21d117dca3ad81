#include "widgets/record_cell_delegate.h"

#include <algorithm>
#include <utility>

#include <QBrush>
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

void RecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool selected = m_isSelected && m_isSelected(index.row());
    painter->fillRect(option.rect, (selected ? m_colors.selectedRow : m_colors.row).resolve());
    const QVariant brush = index.data(Qt::ForegroundRole);
    const QColor color = brush.isValid() ? brush.value<QBrush>().color() : m_colors.text.resolve();
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QRect box = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    const QWidget* widget = option.widget;
    QFont font = ControlPaint::font(widget, kTextSize);
    if (m_shrinking.contains(index.column())) {
        for (int size = kTextSize; size > kSmallestTextSize; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).horizontalAdvance(text) <= box.width())
                break;
            font.setPixelSize(size - 1);
        }
    }
    painter->setFont(font);
    painter->setPen(color);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
    painter->drawText(box, int(align), shown);
    painter->restore();
}

int RecordCellDelegate::neededWidth(const QAbstractItemModel& model, int column, const QWidget* widget) const
{
    QFont font = ControlPaint::font(widget, kTextSize);
    if (m_shrinking.contains(column))
        font.setPixelSize(kSmallestTextSize);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model.index(row, column).data(Qt::DisplayRole).toString()));
    return widest == 0 ? 0 : widest + 2 * kPadding + 1;
}
