/*
 * Draws a tinted SVG centred in a fixed square and, when given a callback, acts as a button.
 * Whether m_onTap is set decides the size, the focus policy and the handling of mouse and keys,
 * all settled at construction. Mouse and keyboard both end in the clicked signal, which runs the
 * callback.
 */
#include "widgets/ob_tint_icon.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace ob_tint_icon {

constexpr int kButtonPadding = 6;

}  // namespace ob_tint_icon
}  // namespace

OBTintIcon::OBTintIcon(const QString& image, int size, const ColorRef& color, std::function<void()> onTap,
                       QWidget* parent)
    : QAbstractButton(parent), m_image(image), m_size(size), m_color(color), m_onTap(std::move(onTap))
{
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [this] { m_onTap(); });
    } else {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // sizeHint reads m_onTap and m_size, so both must be set by now. A 16 px icon gives 28 px as a
    // button and 16 px without a callback.
    setFixedSize(sizeHint());
}

OBTintIcon::~OBTintIcon() = default;

QSize OBTintIcon::sizeHint() const
{
    // A button gets room around its icon to be hit comfortably; a bare icon is its own size.
    const int side = m_onTap ? m_size + 2 * ob_tint_icon::kButtonPadding : m_size;
    return QSize(side, side);
}

void OBTintIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize size(m_size, m_size);
    const QPixmap pixmap = OBSvgImage::tinted(m_image, size, m_color.resolve(), painter.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(QPoint((width() - m_size) / 2, (height() - m_size) / 2), pixmap);
    ControlPaint::focusFrame(painter, this);
}

void OBTintIcon::keyPressEvent(QKeyEvent* event)
{
    // The base class already clicks on Space; this adds Return and Enter.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
