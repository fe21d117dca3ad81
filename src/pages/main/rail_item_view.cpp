/*
 * Draws one rail destination by hand. setItem stores the item and the selected flag, paintEvent
 * reads both to pick the icon and the label colour, and sizeHint measures the same text in the
 * same font. The icon size, gap and padding constants feed measuring and painting alike, so
 * changing one keeps the two in step.
 */
#include "pages/main/rail_item_view.h"

#include <QFontMetrics>
#include <QPainter>

#include "pages/main/main_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace rail_item_view {

constexpr int kIcon = 30;
constexpr int kGap = 10;
constexpr int kPadding = 12;
constexpr int kLabelPixels = 14;

}  // namespace rail_item_view
}  // namespace

RailItemView::RailItemView(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

RailItemView::~RailItemView() = default;

void RailItemView::setItem(const BtnInfo& item, bool selected)
{
    m_item = item;
    m_selected = selected;
    setText(item.title);
    // A new title can change sizeHint, so the layout has to be told; update alone would repaint at
    // the old size.
    updateGeometry();
    update();
}

QFont RailItemView::labelFont() const
{
    return ControlPaint::font(this, rail_item_view::kLabelPixels);
}

QSize RailItemView::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // A title may hold a line break ("Watch\nList").
    const QRect label = metrics.boundingRect(QRect(0, 0, 200, 200), Qt::AlignHCenter | Qt::AlignTop, text());
    // The height is 12 + 30 + 10 + label + 12, so a label 17 high gives 81. A label 60 wide gives
    // a width of 72.
    return QSize(qMax(50, label.width() + 12), rail_item_view::kPadding + rail_item_view::kIcon + rail_item_view::kGap + label.height() + rail_item_view::kPadding);
}

void RailItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // An item without a selected image keeps its ordinary one, and then the label colour alone
    // shows the selection.
    const QString image = m_selected && !m_item.selectedImage.isEmpty() ? m_item.selectedImage : m_item.image;
    const QSize icon(rail_item_view::kIcon, rail_item_view::kIcon);
    const QPixmap pixmap = OBSvgImage::render(image, icon, painter.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(QPoint((width() - rail_item_view::kIcon) / 2, rail_item_view::kPadding), pixmap);
    painter.setFont(labelFont());
    painter.setPen((m_selected ? MainColors::railSelected() : MainColors::railLabel()).resolve());
    const QRect label(0, rail_item_view::kPadding + rail_item_view::kIcon + rail_item_view::kGap, width(), height() - rail_item_view::kPadding - rail_item_view::kIcon - rail_item_view::kGap);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text());
    ControlPaint::focusFrame(painter, this);
}
