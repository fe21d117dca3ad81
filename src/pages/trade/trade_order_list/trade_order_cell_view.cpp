/*
 * Paints the cells of the orders table. The check column asks the callback whether its row is
 * ticked and draws the matching picture; other columns take text, colour and alignment from the
 * model and cut the text to the cell. Nothing is cached here, so a changed tick shows once the
 * owner repaints the viewport.
 */
#include "pages/trade/trade_order_list/trade_order_cell_view.h"

#include <utility>

#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

TradeOrderCellView::TradeOrderCellView(TickedOf tickedOf, QObject* parent)
    : QStyledItemDelegate(parent), m_tickedOf(std::move(tickedOf))
{
}

TradeOrderCellView::~TradeOrderCellView() = default;

QString TradeOrderCellView::checkImage(bool ticked)
{
    return ticked ? QStringLiteral("assets/images/message_select.png")
                  : QStringLiteral("assets/images/message_normal.png");
}

void TradeOrderCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QRect rect = option.rect;
    painter->save();
    if (index.column() == 0) {
        const bool ticked = m_tickedOf && m_tickedOf(index.row());
        // Rendered at the screen's pixel ratio so that the picture stays sharp on a scaled
        // display; a painter without a device counts as 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap box = OBSvgImage::render(checkImage(ticked), QSize(kCheckWidth, kCheckWidth), ratio);
        painter->drawPixmap(QPoint(rect.left(), rect.top() + (rect.height() - kCheckWidth) / 2), box);
        painter->restore();
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant brush = index.data(Qt::ForegroundRole);
    if (brush.isValid())
        painter->setPen(brush.value<QBrush>().color());
    const auto align = Qt::Alignment::fromInt(index.data(Qt::TextAlignmentRole).toInt());
    const QWidget* widget = option.widget;
    painter->setFont(widget ? ControlPaint::font(widget, kTextSize) : option.font);
    // Measured after setFont, since the widths belong to the painter's current font.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(align), shown);
    painter->restore();
}
