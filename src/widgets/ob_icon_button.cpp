/*
 * Shows one image of a descriptor, picked by IconButtonState as the pointer enters or leaves or a
 * new descriptor arrives. The state is handed m_info on each of these calls, so the two must
 * change together, as they do in setInfo(). The preferred size covers all four images and not just
 * the shown one.
 */
#include "widgets/ob_icon_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace ob_icon_button {

constexpr int kFallbackSide = 16;

}  // namespace ob_icon_button
}  // namespace

OBIconButton::OBIconButton(const BtnInfo& info, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_info(info), m_state(info), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a click does not leave a focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(IconButtonState::tooltip(m_info));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

OBIconButton::~OBIconButton() = default;

void OBIconButton::setInfo(const BtnInfo& info)
{
    m_info = info;
    m_state.rebuild(m_info);
    setToolTip(IconButtonState::tooltip(m_info));
    // The new descriptor's images may have another size, so the layout has to ask again as well as
    // repaint.
    updateGeometry();
    update();
}

QSize OBIconButton::sizeHint() const
{
    QSize size;
    // Takes the largest width and the largest height separately, so 16 by 20 and 24 by 12 give 24
    // by 20. The button thus keeps its size when hovering swaps the image.
    for (const QString* image : {&m_info.image, &m_info.hoverImage, &m_info.selectedImage, &m_info.selectedHoverImage})
        size = size.expandedTo(OBSvgImage::naturalSize(*image));
    return size.isEmpty() ? QSize(ob_icon_button::kFallbackSide, ob_icon_button::kFallbackSide) : size;
}

void OBIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString image = m_state.shownImage();
    // Limits width and height separately to the button and does not enlarge a smaller image.
    QSize size = OBSvgImage::naturalSize(image).boundedTo(this->size());
    if (size.isEmpty())
        size = QSize(ob_icon_button::kFallbackSide, ob_icon_button::kFallbackSide).boundedTo(this->size());
    const QPixmap pixmap = OBSvgImage::render(image, size, painter.device()->devicePixelRatioF());
    const QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (!pixmap.isNull())
        painter.drawPixmap(at, pixmap);
    ControlPaint::focusFrame(painter, this);
}

void OBIconButton::enterEvent(QEnterEvent* event)
{
    // The state must change before the repaint, which reads the image from it.
    m_state.enter(m_info);
    update();
    QAbstractButton::enterEvent(event);
}

void OBIconButton::leaveEvent(QEvent* event)
{
    m_state.leave(m_info);
    update();
    QAbstractButton::leaveEvent(event);
}

void OBIconButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
