#include "dialog/deposit/golden_status_delegate.h"

#include <QPainter>

#include "pages/deposit/deposit_colors.h"
#include "widgets/control_paint.h"

namespace {

constexpr QSize kChip(50, 24);
constexpr qreal kRadius = 4;
constexpr int kTextSize = 14;
// The cell's own padding at the right, as the list's style gives it.
constexpr int kRightPadding = 8;

}  // namespace

GoldenStatusDelegate::GoldenStatusDelegate(std::function<bool(int)> deposited, QObject* parent)
    : QStyledItemDelegate(parent), m_deposited(std::move(deposited))
{
}

GoldenStatusDelegate::~GoldenStatusDelegate() = default;

QRect GoldenStatusDelegate::chipRect(const QRect& cell)
{
    return QRect(QPoint(cell.right() + 1 - kChip.width(), cell.top() + (cell.height() - kChip.height()) / 2), kChip);
}

void GoldenStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool deposited = m_deposited && m_deposited(index.row());
    const QColor color = deposited ? DepositColors::deposited().resolve() : DepositColors::crediting().resolve();
    const QRect chip = chipRect(option.rect.adjusted(0, 0, -kRightPadding, 0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (deposited) {
        painter->setPen(QPen(color, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
    QFont font = option.font;
    font.setPixelSize(kTextSize);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(chip, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
