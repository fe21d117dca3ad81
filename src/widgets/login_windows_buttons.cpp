/*
 * A strip with a close button at its right end, whose empty rest drags the window or, on a double
 * click, maximises and restores it. Dragging is first offered to the window system; only when that
 * fails does the press store an offset, which the move handler follows until a release clears it.
 * The close button picks its colours from its pressed and hover state, and its click closes the
 * enclosing window.
 */
#include "widgets/login_windows_buttons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "common/controls/login_colors.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace login_windows_buttons {

constexpr int kGlyph = 12;

// The close button with the colours of the login window's title bar.
class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("login_close"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setFixedSize(LoginWindowButtons::kCloseWidth, LoginWindowButtons::kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool hovered = underMouse();
        ColorRef icon = LoginColors::closeIcon();
        // Pressed is tested first because the pointer is normally over the button then too; with
        // neither state nothing is filled and the background behind shows.
        if (isDown()) {
            painter.fillRect(rect(), LoginColors::closeBackgroundPressed().resolve());
            icon = LoginColors::closeIconPressed();
        } else if (hovered) {
            painter.fillRect(rect(), LoginColors::closeBackgroundHover().resolve());
            icon = LoginColors::closeIconHover();
        }
        // The device's pixel ratio goes in with the size, while kGlyph and the centring below stay
        // in logical pixels.
        const QPixmap glyph = OBSvgImage::tinted(QStringLiteral("assets/images/icon_close.png"), QSize(kGlyph, kGlyph),
                                                 icon.resolve(), painter.device()->devicePixelRatioF());
        painter.drawPixmap(QPoint((width() - kGlyph) / 2, (height() - kGlyph) / 2), glyph);
    }
    bool event(QEvent* event) override
    {
        // The colours depend on underMouse(), so entering and leaving must each cause a repaint.
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            update();
        return QAbstractButton::event(event);
    }
};

}  // namespace login_windows_buttons
}  // namespace

LoginWindowButtons::LoginWindowButtons(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("login_window_buttons"));
    setFixedHeight(kHeight);
    m_close = new login_windows_buttons::CloseButton(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_close);
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

LoginWindowButtons::~LoginWindowButtons() = default;

void LoginWindowButtons::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    QWindow* handle = window()->windowHandle();
    // Without a window manager (a bare X server) the system move fails: the window follows the
    // pointer itself then.
    if (!(handle && handle->startSystemMove()))
        m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    event->accept();
}

void LoginWindowButtons::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        // move() places the frame's corner, the same point the offset was taken from. Pressed at
        // (500, 300) with the frame at (400, 280), the offset is (100, 20); a pointer at (510,
        // 305) then puts the window at (410, 285).
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void LoginWindowButtons::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on the release of any button, so a later move cannot drag the window without a new
    // left press.
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

void LoginWindowButtons::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    QWidget* shell = window();
    if (shell->isMaximized())
        shell->showNormal();
    else
        shell->showMaximized();
    event->accept();
}
