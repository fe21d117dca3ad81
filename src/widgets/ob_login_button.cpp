/*
 * Paints a button of fixed size in one of three looks chosen at construction. Only the filled look
 * changes its colour under the pointer or when disabled, through fillColor(). Colours are resolved
 * at each paint and not stored.
 */
#include "widgets/ob_login_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include "common/controls/login_colors.h"
#include "widgets/control_paint.h"

namespace {
namespace ob_login_button {

constexpr qreal kRadius = 2;

}  // namespace ob_login_button
}  // namespace

OBLoginButton::OBLoginButton(const QString& text, Look look, QWidget* parent) : QAbstractButton(parent), m_look(look)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt send the hover events that event() waits for.
    setAttribute(Qt::WA_Hover);
    QFont f = ControlPaint::font(this, ControlPaint::kTextSize);
    if (look == Look::Filled)
        f.setWeight(QFont::Medium);
    // Set on the widget because paintEvent() draws with font().
    setFont(f);
    setFixedSize(kWidth, kHeight);
}

OBLoginButton::~OBLoginButton() = default;

QSize OBLoginButton::sizeHint() const
{
    return QSize(kWidth, kHeight);
}

QColor OBLoginButton::fillColor() const
{
    // Tested before the pointer, so a disabled button does not light up under it.
    if (!isEnabled())
        return LoginColors::loginButtonDisabled().resolve();
    if (underMouse())
        return LoginColors::loginButtonHover().resolve();
    return LoginColors::loginButton().resolve();
}

bool OBLoginButton::event(QEvent* event)
{
    // Repaints so that fillColor() is asked again; the event still goes on to the base class.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

void OBLoginButton::keyPressEvent(QKeyEvent* event)
{
    // Enter on a focused button presses it rather than submitting the form around it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void OBLoginButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insets by half a pixel so the one-pixel outline lies inside the widget: a width of 100 is
    // outlined from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor text;
    switch (m_look) {
    case Look::Filled:
        painter.setPen(Qt::NoPen);
        painter.setBrush(fillColor());
        text = LoginColors::loginButtonText().resolve();
        break;
    case Look::OutlineGrey:
        painter.setPen(QPen(LoginColors::outlineGrey().resolve(), 1));
        painter.setBrush(Qt::NoBrush);
        text = LoginColors::outlineGreyText().resolve();
        break;
    case Look::OutlineAmber:
        painter.setPen(QPen(LoginColors::outlineAmber().resolve(), 1));
        painter.setBrush(Qt::NoBrush);
        text = LoginColors::outlineAmberText().resolve();
        break;
    }
    painter.drawRoundedRect(box, ob_login_button::kRadius, ob_login_button::kRadius);
    // Replaces the pen used for the box; with the filled look's empty pen the text would not be
    // drawn.
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, this->text());
    ControlPaint::focusFrame(painter, this);
}
