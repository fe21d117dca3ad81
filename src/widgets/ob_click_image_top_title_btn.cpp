/*
 * Stacks an image over a title and takes mouse taps on those two rectangles alone. imageRect()
 * centres the whole stack by the height from sizeHint(), and titleRect() hangs from imageRect().
 * Painting and hit testing both use these two, so what is drawn and what can be tapped stay
 * together.
 */
#include "widgets/ob_click_image_top_title_btn.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

OBClickImageTopTitleBtn::OBClickImageTopTitleBtn(const QString& image, const QString& title, int gap, int fontSize,
                                                 const ColorRef& titleColor, int titleWidth,
                                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      m_image(image),
      m_gap(gap),
      m_fontSize(fontSize),
      m_titleColor(titleColor),
      m_titleWidth(titleWidth),
      m_onTap(std::move(onTap))
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty; the button then still takes focus and shows the hand, but a
        // tap does nothing.
        if (m_onTap)
            m_onTap();
    });
}

OBClickImageTopTitleBtn::~OBClickImageTopTitleBtn() = default;

QFont OBClickImageTopTitleBtn::titleFont() const
{
    QFont f = font();
    f.setPixelSize(m_fontSize);
    return f;
}

QSize OBClickImageTopTitleBtn::sizeHint() const
{
    const QSize image = OBSvgImage::naturalSize(m_image);
    const QFontMetrics metrics(titleFont());
    // The width comes from the fixed title box and not from the text, so a long title does not
    // widen the button.
    return QSize(qMax(image.width(), m_titleWidth), image.height() + m_gap + metrics.height());
}

QSize OBClickImageTopTitleBtn::minimumSizeHint() const
{
    return sizeHint();
}

QRect OBClickImageTopTitleBtn::imageRect() const
{
    const QSize image = OBSvgImage::naturalSize(m_image);
    // With an image 32 high, a gap of 5 and a title 15 high, the stack is 52; in a height of 80 it
    // starts at 14 and the title at 51. In a button lower than the stack it starts at 0.
    const int top = qMax(0, (height() - sizeHint().height()) / 2);
    return QRect(QPoint((width() - image.width()) / 2, top), image);
}

QRect OBClickImageTopTitleBtn::titleRect() const
{
    const QRect image = imageRect();
    return QRect((width() - m_titleWidth) / 2, image.top() + image.height() + m_gap, m_titleWidth,
                 QFontMetrics(titleFont()).height());
}

// The base class asks this for mouse presses and releases, so the gap and the empty sides do not
// react. click() from the keyboard does not pass through here.
bool OBClickImageTopTitleBtn::hitButton(const QPoint& pos) const
{
    return imageRect().contains(pos) || titleRect().contains(pos);
}

void OBClickImageTopTitleBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    const QRect image = imageRect();
    const QPixmap pixmap = OBSvgImage::render(m_image, image.size(), painter.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(image.topLeft(), pixmap);
    const QRect titleBox = titleRect();
    painter.setFont(font);
    painter.setPen(m_titleColor.resolve());
    painter.drawText(titleBox, Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, m_titleWidth));
    ControlPaint::focusFrame(painter, this);
}

void OBClickImageTopTitleBtn::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
