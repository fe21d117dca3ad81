/*
 * Draws the column titles of a quote list and works out how wide a title needs its column to be.
 * paintEvent() fills the background, lets QHeaderView call paintSection() for the sections, and
 * draws the bottom line last. Titles, colours and alignments are read from the model's column
 * descriptors at each paint, so the header keeps no copy of them.
 */
#include "widgets/quote_header_view.h"

#include <QPainter>

#include "common/color/ob_color_config.h"
#include "common/controls/btn_info.h"
#include "widgets/quote_cell_delegate.h"
#include "widgets/quote_table_model.h"

QuoteHeaderView::QuoteHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("quote_header"));
    setFixedHeight(kTitleHeight + 1);
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

namespace {
namespace quote_header_view {

// Shared by titleWidth() and paintSection(), so a title is measured in the size it is drawn in.
QFont titleFont(QFont font)
{
    font.setPixelSize(14);
    return font;
}

}  // namespace quote_header_view
}  // namespace

int QuoteHeaderView::titleWidth(const BtnInfo& column, const QFont& font)
{
    // A left-aligned title 60 px wide needs 60 + 14 + 4 = 78 px, a centred one 64.
    const int padding = column.alignment & (Qt::AlignLeft | Qt::AlignRight) ? QuoteCellDelegate::kPadding : 0;
    return QFontMetrics(quote_header_view::titleFont(font)).horizontalAdvance(column.title) + padding + 4;
}

void QuoteHeaderView::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QHeaderView::paintEvent() opens its own: a
        // widget takes one active painter at a time.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), OBColorConfig().COLOR_1E1F22_FFFFFF);
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    painter.fillRect(QRect(0, height() - 1, viewport()->width(), 1), OBColorConfig().COLOR_292D32_EEF1F3);
}

void QuoteHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const auto* quotes = qobject_cast<const QuoteTableModel*>(model());
    if (!quotes || logicalIndex < 0 || logicalIndex >= int(quotes->columns().size()))
        return;
    const BtnInfo& column = quotes->columns()[size_t(logicalIndex)];
    const OBColorConfig colors;
    painter->save();
    // Keeps off the bottom pixel row, which belongs to the line paintEvent() draws.
    const QRect box = rect.adjusted(0, 0, 0, -1);
    painter->fillRect(box, colors.COLOR_1E1F22_FFFFFF);
    QRect text = box;
    if (column.alignment & Qt::AlignLeft)
        text.setLeft(box.left() + QuoteCellDelegate::kPadding);
    else if (column.alignment & Qt::AlignRight)
        text.setRight(box.right() - QuoteCellDelegate::kPadding);
    const QFont font = quote_header_view::titleFont(painter->font());
    painter->setFont(font);
    painter->setPen(column.color ? column.color->resolve() : colors.COLOR_C5CDD8_555555);
    painter->drawText(text, int(column.alignment), QFontMetrics(font).elidedText(column.title, Qt::ElideRight, text.width()));
    painter->restore();
}
