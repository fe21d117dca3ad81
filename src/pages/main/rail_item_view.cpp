#include "pages/main/rail_item_view.h"

#include <QFontMetrics>
#include <QPainter>

#include "pages/main/main_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {

constexpr int kIcon = 30;
constexpr int kGap = 10;
constexpr int kPadding = 12;
constexpr int kLabelPixels = 14;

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
    updateGeometry();
    update();
}

QFont RailItemView::labelFont() const
{
    return ControlPaint::font(this, kLabelPixels);
}

QSize RailItemView::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // A title may hold a line break ("Watch\nList").
    const QRect label = metrics.boundingRect(QRect(0, 0, 200, 200), Qt::AlignHCenter | Qt::AlignTop, text());
    return QSize(qMax(50, label.width() + 12), kPadding + kIcon + kGap + label.height() + kPadding);
}

void RailItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString image = m_selected && !m_item.selectedImage.isEmpty() ? m_item.selectedImage : m_item.image;
    const QSize icon(kIcon, kIcon);
    const QPixmap pixmap = OBSvgImage::render(image, icon, painter.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(QPoint((width() - kIcon) / 2, kPadding), pixmap);
    painter.setFont(labelFont());
    painter.setPen((m_selected ? MainColors::railSelected() : MainColors::railLabel()).resolve());
    const QRect label(0, kPadding + kIcon + kGap, width(), height() - kPadding - kIcon - kGap);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, text());
    ControlPaint::focusFrame(painter, this);
}
