/*
 * Paints one segment of the switch and turns clicks and keys into the button's clicked signal. The
 * style and size are fixed at construction, while the label is kept as a key and looked up again
 * at each paint. The button's own text holds a translated copy, which the owner has to refresh
 * when the language changes.
 */
#include "widgets/button_switch_item.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"

namespace {
namespace button_switch_item {

constexpr qreal kSeparatorWidth = 1;

}  // namespace button_switch_item
}  // namespace

ButtonSwitchItem::ButtonSwitchItem(const QString& label, const SwitchItemStyle& style, const QSize& size,
                                   QWidget* parent)
    : QAbstractButton(parent), m_label(label), m_style(style), m_size(size)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setText(shownLabel());
}

ButtonSwitchItem::~ButtonSwitchItem() = default;

QString ButtonSwitchItem::shownLabel() const
{
    return Translator::tr(m_label);
}

QSize ButtonSwitchItem::sizeHint() const
{
    return m_size;
}

void ButtonSwitchItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn inside the box, half its width in from the edge.
    const qreal inset = m_style.borderWidth / 2;
    // With a 2-wide border in an 80 by 30 item the inset is 1 and the box spans 1 to 78 across and
    // 1 to 29 down. The stroke then reaches 79, where the separator begins.
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset - button_switch_item::kSeparatorWidth, -inset);
    QPainterPath shape;
    shape.addRoundedRect(box, m_style.radius, m_style.radius);
    painter.fillPath(shape, m_style.background.resolve());
    // A QPen of width 0 still draws a one-pixel line, so a style without a border has to skip the
    // stroke.
    if (m_style.borderWidth > 0)
        painter.strokePath(shape, QPen(m_style.border.resolve(), m_style.borderWidth));
    painter.fillRect(QRectF(width() - button_switch_item::kSeparatorWidth, 0, button_switch_item::kSeparatorWidth, height()),
                     ControlColors::switchSeparator().resolve());

    const QString label = shownLabel();
    painter.setFont(ControlPaint::font(this, int(m_style.fontSize), m_style.bold));
    painter.setPen(m_style.label.resolve());
    painter.drawText(QRectF(rect()).adjusted(0, 0, -button_switch_item::kSeparatorWidth, 0), Qt::AlignCenter, label);
    // Drawn last so that the background and label cannot cover it.
    ControlPaint::focusFrame(painter, this);
}

void ButtonSwitchItem::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter act like a click. Returning here leaves the event accepted, so it does not
    // travel on to a parent such as a dialog with a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
