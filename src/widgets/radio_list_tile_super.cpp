/*
 * Draws a radio beside a title widget and turns clicks and keys on the whole row into one
 * callback. An empty child box reserves the radio's place in the layout, and the row paints the
 * circle there itself. Input never changes the choice here: the callback reports the value, and
 * the row repaints as chosen once the owner passes the new group value to setGroupValue.
 */
#include "widgets/radio_list_tile_super.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/controls/control_colors.h"
#include "common/controls/radio_tap_rule.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
namespace radio_list_tile_super {

// The radio's own size: its tap target is shrunk to it.
constexpr int kRadioBox = 20;
// The pen is centred on its path, so the ring is drawn at radius 8 - 2 / 2 = 7 and covers 6 to 8.
// The dot of 4.5 leaves a gap of 1.5 inside it.
constexpr qreal kOuterRadius = 8;
constexpr qreal kInnerRadius = 4.5;
constexpr qreal kRing = 2;

}  // namespace radio_list_tile_super
}  // namespace

RadioListTileSuper::RadioListTileSuper(int value, int groupValue, std::function<void(int)> onChanged, QWidget* title,
                                       RadioPosition position, QWidget* parent)
    : QWidget(parent), m_value(value), m_groupValue(groupValue), m_onChanged(std::move(onChanged))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_radioBox = new QWidget(this);
    m_radioBox->setFixedSize(radio_list_tile_super::kRadioBox, radio_list_tile_super::kRadioBox);
    // The box only holds space; mouse events pass through it to the row, which tells radio and
    // title apart by position.
    m_radioBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (title) {
        // Taps on the title belong to the row.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The name is read once, here. An owner that changes the label's text later has to set the
        // accessible name again.
        if (auto* label = qobject_cast<QLabel*>(title))
            setAccessibleName(label->text());
    }
    if (position == RadioPosition::Leading)
        row->addWidget(m_radioBox);
    if (title)
        row->addWidget(title, 1);
    if (position == RadioPosition::Trailing)
        row->addWidget(m_radioBox);
    new ControlWatch(this, {});
}

RadioListTileSuper::~RadioListTileSuper() = default;

void RadioListTileSuper::setGroupValue(int groupValue)
{
    if (m_groupValue == groupValue)
        return;
    m_groupValue = groupValue;
    update();
}

// The layout places the box, so the rectangle is right only after the row has been laid out.
QRect RadioListTileSuper::radioRect() const
{
    return m_radioBox->geometry();
}

void RadioListTileSuper::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = radioRect();
    const QColor color = (isChosen() ? ControlColors::accent() : ControlColors::radioIdle()).resolve();
    painter.setPen(QPen(color, radio_list_tile_super::kRing));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.center(), radio_list_tile_super::kOuterRadius - radio_list_tile_super::kRing / 2, radio_list_tile_super::kOuterRadius - radio_list_tile_super::kRing / 2);
    if (isChosen()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box.center(), radio_list_tile_super::kInnerRadius, radio_list_tile_super::kInnerRadius);
    }
    ControlPaint::focusFrame(painter, this);
}

void RadioListTileSuper::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this row the receiver of the matching release; an ignored press
    // would go on to the parent.
    event->accept();
}

void RadioListTileSuper::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row cancels the tap, as with a button.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const auto target = radioRect().contains(event->position().toPoint()) ? RadioTapRule::Target::Radio
                                                                          : RadioTapRule::Target::Row;
    if (RadioTapRule::reports(m_value, m_groupValue, target) && m_onChanged)
        m_onChanged(m_value);
}

void RadioListTileSuper::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (RadioTapRule::reports(m_value, m_groupValue, RadioTapRule::Target::Row) && m_onChanged)
            m_onChanged(m_value);
        // Returning without the base class keeps the key event accepted, so the parent does not
        // act on it too. Other keys go to QWidget, which lets them travel on.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
