/*
 * Draws an image and a title as one centred block, which acts as a button only if a callback was
 * given. sizeHint(), contentWidth() and paintEvent() share titleFont() and the image's natural
 * size, so a change to the measuring must be matched in the drawing. Mouse and keyboard both end
 * in the clicked signal, which runs the callback.
 */
#include "widgets/ob_click_image_and_title_btn.h"

#include <algorithm>

#include <QFontMetrics>
#include <QtMath>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"

OBClickImageAndTitleBtn::OBClickImageAndTitleBtn(const QString& image, const QSize& minimumSize, const QString& title,
                                                 int gap, int fontSize, const ColorRef& titleColor,
                                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      m_image(image),
      m_minimumSize(minimumSize),
      m_gap(gap),
      m_fontSize(fontSize),
      m_titleColor(titleColor),
      m_onTap(std::move(onTap))
{
    setText(title);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // m_onTap is not changed after construction, so the callback needs no test when it runs.
        connect(this, &QAbstractButton::clicked, this, [this] { m_onTap(); });
    } else {
        // A status label: the arrow, no focus, and a tap does nothing.
        setCursor(Qt::ArrowCursor);
        setFocusPolicy(Qt::NoFocus);
    }
}

OBClickImageAndTitleBtn::~OBClickImageAndTitleBtn() = default;

QFont OBClickImageAndTitleBtn::titleFont() const
{
    QFont f = font();
    f.setPixelSize(m_fontSize);
    return f;
}

QSize OBClickImageAndTitleBtn::imageSize() const
{
    return OBSvgImage::naturalSize(m_image);
}

QSize OBClickImageAndTitleBtn::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    const QSize image = imageSize();
    // An image 16 wide, a gap of 6, a title of 40.3 rounded up to 41 and side margins of 10 make
    // 83; a minimum width of 100 would still win.
    const int content = contentWidth(m_image, text()) + 2 * m_sideMargin;
    return QSize(qMax(content, m_minimumSize.width()), std::max({image.height(), metrics.height(), m_minimumSize.height()}));
}

int OBClickImageAndTitleBtn::contentWidth(const QString& image, const QString& title) const
{
    // The title's advance is fractional; a width rounded down would cut its last letter.
    return OBSvgImage::naturalSize(image).width() + m_gap + qCeil(QFontMetricsF(titleFont()).horizontalAdvance(title));
}

void OBClickImageAndTitleBtn::setSideMargin(int margin)
{
    if (margin == m_sideMargin)
        return;
    m_sideMargin = margin;
    // Makes the layout ask for sizeHint() again, as the margin only counts there.
    updateGeometry();
}

QSize OBClickImageAndTitleBtn::minimumSizeHint() const
{
    // The same as the preferred size, so a layout does not squeeze the title into an ellipsis.
    return sizeHint();
}

void OBClickImageAndTitleBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = titleFont();
    const QFontMetrics metrics(font);
    const QSize image = imageSize();
    const int textWidth = metrics.horizontalAdvance(text());
    const int content = image.width() + m_gap + textWidth;
    // Content of 62 in a width of 120 starts at 29. Content wider than the button starts at 0, and
    // the title is then elided to the space left after the image.
    int x = qMax(0, (width() - content) / 2);
    const QPixmap pixmap = OBSvgImage::render(m_image, image, painter.device()->devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(QPoint(x, (height() - image.height()) / 2), pixmap);
    x += image.width() + m_gap;
    painter.setFont(font);
    painter.setPen(m_titleColor.resolve());
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text(), Qt::ElideRight, width() - x));
    ControlPaint::focusFrame(painter, this);
}

void OBClickImageAndTitleBtn::keyPressEvent(QKeyEvent* event)
{
    // Without a callback these keys go on to the base class, so a plain label does not swallow
    // them.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
