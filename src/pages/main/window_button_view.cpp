/*
 * Paints a title bar button with lines instead of images. Entering and leaving set the hover flag
 * and ask for a repaint, and paintEvent combines that flag with the kind to choose colours and
 * glyph. What a click does is not decided here; it goes out through the ordinary button signals.
 */
#include "pages/main/window_button_view.h"

#include <QPainter>
#include <QPainterPath>

#include "pages/main/main_colors.h"

WindowButtonView::WindowButtonView(Kind kind, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
{
    // Pressing the button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

WindowButtonView::~WindowButtonView() = default;

QSize WindowButtonView::sizeHint() const
{
    return QSize(46, 38);
}

void WindowButtonView::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowButtonView::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WindowButtonView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the close button has its own hover colours, and its glyph changes together with the
    // fill.
    const bool closeHover = m_hover && m_kind == Kind::Close;
    if (m_hover)
        painter.fillRect(rect(), (closeHover ? MainColors::closeHover() : MainColors::windowHover()).resolve());
    QPen pen((closeHover ? MainColors::closeHoverGlyph() : MainColors::windowGlyph()).resolve());
    pen.setWidthF(1.2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // At the hinted size of 46 by 38 the centre is (23, 19), so the maximise square runs from (18,
    // 14) to (28, 24).
    const QPointF c = QRectF(rect()).center();
    constexpr qreal h = 5;
    switch (m_kind) {
    case Kind::Minimise:
        painter.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        break;
    case Kind::Maximise:
        if (window()->isMaximized()) {
            // Restore: two overlapping frames.
            painter.drawRect(QRectF(c.x() - h, c.y() - h + 2, 2 * h - 2, 2 * h - 2));
            // Only the part of the rear frame that shows is traced. At the same size the front
            // frame covers (18, 16) to (26, 24), and this path goes from (20, 16) up and round to
            // (26, 22).
            QPainterPath back;
            back.moveTo(c.x() - h + 2, c.y() - h + 2);
            back.lineTo(c.x() - h + 2, c.y() - h);
            back.lineTo(c.x() + h, c.y() - h);
            back.lineTo(c.x() + h, c.y() + h - 2);
            back.lineTo(c.x() + h - 2, c.y() + h - 2);
            painter.drawPath(back);
        } else {
            painter.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
        }
        break;
    case Kind::Close:
        painter.drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
        painter.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
        break;
    }
}
