/*
 * Builds and paints a dialog's title strip and lets the user drag the window by it. The layout
 * places the logo box, title and close icon, while the background and logo are drawn in the
 * strip's own paint handler. A left press first offers the move to the window system; only if that
 * is declined does it store an offset, which the move handler follows until the release clears it.
 */
#include "widgets/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_svg_image.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/theme_role.h"

namespace {
namespace base_dialog_title_bar {

constexpr int kHeight = 38;
constexpr int kLogoBox = 24;
constexpr int kTitleSize = 16;
constexpr int kCloseSize = 16;
const QString kLogo = QStringLiteral("assets/images/my_logo.png");
const QString kCloseIcon = QStringLiteral("assets/images/icon_close.png");

}  // namespace base_dialog_title_bar
}  // namespace

BaseDialogTitleBar::BaseDialogTitleBar(std::function<void()> onClose, const QString& title, QWidget* parent)
    : BaseDialogTitleBar(std::move(onClose), title, ControlColors::dialogTitle(), parent)
{
}

// Both constructors end here; the public one only supplies the default title colour.
BaseDialogTitleBar::BaseDialogTitleBar(std::function<void()> onClose, const QString& title,
                                       const ColorRef& titleColor, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dialog_title_bar"));
    setFixedHeight(base_dialog_title_bar::kHeight);
    // The logo is painted by the strip into this box, at the ratio of whatever it paints on.
    m_logo = new QWidget(this);
    m_logo->setObjectName(QStringLiteral("dialog_title_logo"));
    m_logo->setFixedSize(base_dialog_title_bar::kLogoBox, base_dialog_title_bar::kLogoBox);
    // The box covers part of the strip, so it lets presses through; otherwise the logo would be a
    // spot where dragging does not start.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("dialog_title"));
    titleLabel->setFont(ControlPaint::font(this, base_dialog_title_bar::kTitleSize, true));
    ThemeRole::setText(titleLabel, titleColor);
    m_close = new OBTintIcon(base_dialog_title_bar::kCloseIcon, base_dialog_title_bar::kCloseSize, ControlColors::titleBarClose(),
                             [onClose = std::move(onClose)] {
                                 // An empty callback is allowed: the close button then does
                                 // nothing.
                                 if (onClose)
                                     onClose();
                             },
                             this);
    m_close->setObjectName(QStringLiteral("dialog_close"));
    m_close->setToolTip(QString());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 4, 0);
    row->setSpacing(6);
    row->addWidget(m_logo);
    row->addWidget(titleLabel);
    // The stretch takes the spare width, keeping the title beside the logo and the close button at
    // the right end.
    row->addStretch(1);
    row->addWidget(m_close);

    // The strip and its logo are painted here in the theme's colours.
    new ControlWatch(this, {});
}

BaseDialogTitleBar::~BaseDialogTitleBar() = default;

void BaseDialogTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::titleBarBackground().resolve());
    // The layout decides where the logo goes: the empty box's size and position are read at each
    // paint, so nothing here repeats the margins.
    const QPixmap logo = OBSvgImage::render(base_dialog_title_bar::kLogo, m_logo->size(), painter.device()->devicePixelRatioF());
    painter.drawPixmap(m_logo->geometry().topLeft(), logo);
}

void BaseDialogTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window manager moves the window when it can; bare X servers cannot, so move it by hand.
    QWindow* handle = window()->windowHandle();
    // The handle is null until the window has a native one. On success m_dragOffset stays unset,
    // so the move handler does not compete with the system's move.
    if (handle && handle->startSystemMove())
        return;
    // The offset is from the frame's corner, which is also what move() positions. Pressed at (500,
    // 310) with the frame at (400, 300) it is (100, 10); a pointer at (520, 330) then puts the
    // window at (420, 320).
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void BaseDialogTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void BaseDialogTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Must be cleared on release, or a later drag run by the window system could be followed with
    // this old offset.
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}
