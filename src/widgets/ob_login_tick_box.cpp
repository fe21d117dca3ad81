/*
 * Paints a checkable button by hand: the base class keeps the checked state and the label, and
 * painting picks the picture from that state. The size hint and the painting use the same tick
 * size and gap, so change them together.
 */
#include "widgets/ob_login_tick_box.h"

#include <QPainter>

#include "common/controls/login_colors.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace ob_login_tick_box {

constexpr int kTick = 14;
constexpr int kGap = 5;

}  // namespace ob_login_tick_box
}  // namespace

OBLoginTickBox::OBLoginTickBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(ControlPaint::font(this, 12));
}

OBLoginTickBox::~OBLoginTickBox() = default;

QSize OBLoginTickBox::sizeHint() const
{
    if (text().isEmpty())
        return QSize(ob_login_tick_box::kTick, ob_login_tick_box::kTick);
    const QFontMetrics metrics(font());
    // A label measuring 48 by 16 asks for 14 + 5 + 48 + 2 = 69 by 16; the height never falls below
    // the tick's 14.
    return QSize(ob_login_tick_box::kTick + ob_login_tick_box::kGap + metrics.horizontalAdvance(text()) + 2, std::max(ob_login_tick_box::kTick, metrics.height()));
}

void OBLoginTickBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString image = isChecked() ? QStringLiteral("assets/images/login_tick_on.png")
                                      : QStringLiteral("assets/images/login_tick_off.png");
    // Centres the tick: in a box 20 high it starts at (20 - 14) / 2 = 3.
    const int top = (height() - ob_login_tick_box::kTick) / 2;
    painter.drawPixmap(0, top, OBSvgImage::render(image, QSize(ob_login_tick_box::kTick, ob_login_tick_box::kTick), painter.device()->devicePixelRatioF()));
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(LoginColors::title().resolve());
        painter.drawText(rect().adjusted(ob_login_tick_box::kTick + ob_login_tick_box::kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    // Drawn last, so that picture and label can't cover it.
    ControlPaint::focusFrame(painter, this);
}
