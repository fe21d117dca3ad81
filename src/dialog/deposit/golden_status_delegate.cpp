/*
 * Paints a status cell entirely by itself, without calling the base class, so no selection or
 * hover background is drawn here. For a row it asks the callback which state applies, picks the
 * colour, measures the text and lets chipRect place the chip, then draws line, border and text.
 */
#include "dialog/deposit/golden_status_delegate.h"

#include <QPainter>

#include "pages/deposit/deposit_colors.h"
#include "widgets/control_paint.h"

namespace {
namespace golden_status_delegate {

constexpr QSize kChip(50, 24);
constexpr qreal kRadius = 4;
constexpr int kTextMargin = 5;
// The cell's own padding at the right, as the list's style gives it.
constexpr int kRightPadding = 8;

}  // namespace golden_status_delegate
}  // namespace

GoldenStatusDelegate::GoldenStatusDelegate(const ColorRef& lineColor, std::function<bool(int)> deposited,
                                           QObject* parent)
    : QStyledItemDelegate(parent), m_lineColor(lineColor), m_deposited(std::move(deposited))
{
}

GoldenStatusDelegate::~GoldenStatusDelegate() = default;

// Example: in a cell at (0, 0) of 100 by 40, a text 30 wide keeps the chip at 50, placed at x = 99
// + 1 - 50 = 50 and y = (40 - 24) / 2 = 8. A text 60 wide gives 60 + 2 * 5 = 70. The + 1 is there
// because QRect::right() is the last pixel inside.
QRect GoldenStatusDelegate::chipRect(const QRect& cell, int textWidth)
{
    // English texts ("Crediting") are wider than the chip was drawn for.
    const QSize chip(qMax(golden_status_delegate::kChip.width(), textWidth + 2 * golden_status_delegate::kTextMargin), golden_status_delegate::kChip.height());
    return QRect(QPoint(cell.right() + 1 - chip.width(), cell.top() + (cell.height() - chip.height()) / 2), chip);
}

void GoldenStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Without a callback a row counts as not deposited.
    const bool deposited = m_deposited && m_deposited(index.row());
    const QColor color = deposited ? DepositColors::deposited().resolve() : DepositColors::crediting().resolve();
    QFont font = option.font;
    font.setPixelSize(ControlPaint::kTextSize);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect chip = chipRect(option.rect.adjusted(0, 0, -golden_status_delegate::kRightPadding, 0), QFontMetrics(font).horizontalAdvance(text));
    painter->save();
    painter->setPen(QPen(m_lineColor.resolve(), 1));
    // Drawn before antialiasing is switched on, so the line stays sharp, and across the full cell,
    // not the part left by the right padding.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setRenderHint(QPainter::Antialiasing);
    if (deposited) {
        painter->setPen(QPen(color, 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1-pixel pen on whole pixels and keeps the border inside
        // the chip.
        painter->drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), golden_status_delegate::kRadius, golden_status_delegate::kRadius);
    }
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(chip, Qt::AlignCenter, text);
    painter->restore();
}
