/*
 * Paints a table header by hand: the whole strip is filled first, the base class then calls back
 * for each section, and a divider goes on top last. Colours are resolved on every paint, and the
 * icon of a section is asked for again each time, so a repaint is enough to show a new sort state.
 */
#include "pages/trade/trade_position/position_header_view.h"

#include <utility>

#include <QPainter>

#include "pages/trade/trade_position/position_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
constexpr int kTextSize = 13;
}  // namespace

PositionHeaderView::PositionHeaderView(std::function<QString(int)> iconOf, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_iconOf(std::move(iconOf))
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

PositionHeaderView::~PositionHeaderView() = default;

void PositionHeaderView::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before the base class opens its own on the same viewport, hence
        // the inner scope.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), PositionColors::row().resolve());
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    // Drawn after the sections, because each one fills its full height and would cover the line.
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), PositionColors::divider().resolve());
}

void PositionHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!model())
        return;
    painter->save();
    painter->fillRect(rect, PositionColors::row().resolve());
    const QString title = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto align = Qt::Alignment(model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    const QString icon = m_iconOf ? m_iconOf(logicalIndex) : QString();
    QFont font = ControlPaint::font(this, kTextSize);
    painter->setFont(font);
    painter->setPen(PositionColors::header().resolve());
    const QRect inner = rect.adjusted(kPadding, 0, -kPadding, -1);
    const int iconSpace = icon.isEmpty() ? 0 : kIconWidth + 2;
    const QFontMetrics metrics(font);
    const QRect textBox = metrics.boundingRect(inner.adjusted(0, 0, -iconSpace, 0), Qt::AlignLeft | Qt::TextWordWrap, title);
    const int blockWidth = qMin(textBox.width(), inner.width() - iconSpace) + iconSpace;
    // QRect::right() is the last pixel inside, hence the + 1. A right-aligned section 100 wide at
    // x 0 has inner pixels 4 to 95; a 40-wide title with an icon makes a block of 54, so the text
    // starts at 42 and the icon fills 84 to 95.
    const int left = (align & Qt::AlignRight) ? inner.right() + 1 - blockWidth : inner.left();
    const QRect textRect(left, inner.top(), blockWidth - iconSpace, inner.height());
    painter->drawText(textRect, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextWordWrap, title);
    if (!icon.isEmpty()) {
        const QSize size(kIconWidth, kIconWidth);
        const QPixmap pixmap = OBSvgImage::render(icon, size, devicePixelRatioF());
        const QPoint at(textRect.right() + 3, inner.center().y() - kIconWidth / 2);
        painter->drawPixmap(at, pixmap);
    }
    painter->restore();
}
