/*
 * Lays out and paints the main window's title bar: a free stretch with the logo, then the stock
 * search, the notice button with its unread dot, and the window buttons. The free stretch doubles
 * as the drag area, where a double click toggles the maximised state. One event filter serves two
 * objects: it paints the dot, and it repaints the maximise button when the window's state changes.
 */
#include "pages/main/main_title_bar_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/ob_theme_image.h"
#include "pages/main/main_colors.h"
#include "pages/main/stock_search_box_view.h"
#include "pages/main/window_button_view.h"
#include "widgets/ob_icon_button.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace main_title_bar_view {

constexpr int kLogoLead = 10;
constexpr int kLogoWidth = 140;
constexpr int kSearchHeight = 28;
constexpr int kDotSize = 8;
constexpr int kDotLeft = 20;
constexpr int kDotTop = 8;

}  // namespace main_title_bar_view
}  // namespace

// Each callback in actions is moved to its one user: the search box, the notice button and the
// close handler. None may be read from actions after its move.
MainTitleBarView::MainTitleBarView(Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("main_title_bar"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The drag area: the bar itself, painted with the logo; presses on it reach the window.
    row->addStretch(1);
    m_search = new StockSearchBoxView(std::move(actions.chooseStock), this);
    m_search->setFixedHeight(main_title_bar_view::kSearchHeight);
    row->addWidget(m_search, 0, Qt::AlignVCenter);
    row->addSpacing(15 + 5);
    m_notice = new OBIconButton(BtnInfo{}, std::move(actions.notices), this);
    m_notice->setObjectName(QStringLiteral("main_notice_btn"));
    m_notice->setFixedSize(30, kHeight);
    row->addWidget(m_notice);
    row->addSpacing(5 + 5);
    // The dot is a child of the notice button and outside the layout, so it moves with the button
    // at fixed coordinates. It spans x 20 to 28 of the 30 pixel width.
    m_dot = new QWidget(m_notice);
    m_dot->setObjectName(QStringLiteral("main_notice_dot"));
    // Lets a click on the dot reach the button beneath it.
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dot->setGeometry(main_title_bar_view::kDotLeft, main_title_bar_view::kDotTop, main_title_bar_view::kDotSize, main_title_bar_view::kDotSize);
    // The dot is a plain QWidget, so its painting is done in eventFilter instead of a subclass.
    m_dot->installEventFilter(this);
    m_dot->hide();

    auto* minimise = new WindowButtonView(WindowButtonView::Kind::Minimise, this);
    minimise->setObjectName(QStringLiteral("main_window_minimise"));
    connect(minimise, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    m_maximise = new WindowButtonView(WindowButtonView::Kind::Maximise, this);
    m_maximise->setObjectName(QStringLiteral("main_window_maximise"));
    connect(m_maximise, &QAbstractButton::clicked, this, [this] { toggleMaximised(); });
    auto* close = new WindowButtonView(WindowButtonView::Kind::Close, this);
    close->setObjectName(QStringLiteral("main_window_close"));
    // The bar does not close the window itself; it calls the given action, which may be empty.
    connect(close, &QAbstractButton::clicked, this, [onClose = std::move(actions.close)] {
        if (onClose)
            onClose();
    });
    for (WindowButtonView* button : {minimise, m_maximise, close}) {
        button->setFixedSize(button->sizeHint());
        row->addWidget(button);
    }
}

MainTitleBarView::~MainTitleBarView() = default;

void MainTitleBarView::setNoticeButton(const BtnInfo& info, bool unread)
{
    m_notice->setInfo(info);
    m_dot->setVisible(unread);
}

// Takes a point in the bar's own coordinates. The right edge is excluded: with the search box at x
// 600, 599 is in the area and 600 is not.
bool MainTitleBarView::onDragArea(const QPoint& point) const
{
    return point.x() >= 0 && point.x() < m_search->x() && point.y() >= 0 && point.y() < height();
}

// The bar's background and logo are looked up at each paint, so a repaint is enough to pick up a
// new theme.
void MainTitleBarView::restyle()
{
    m_search->restyle();
    update();
}

void MainTitleBarView::toggleMaximised()
{
    QWidget* top = window();
    if (top->isMaximized())
        top->showNormal();
    else
        top->showMaximized();
}

void MainTitleBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MainColors::barBackground().resolve());
    const QString logo = OBThemeImage::instance().configImage(QStringLiteral("title_logo"));
    const QSize natural = OBSvgImage::naturalSize(logo);
    // Also keeps the height calculation below from dividing by a zero width.
    if (natural.isEmpty())
        return;
    // Keeps the logo's proportions in whole numbers by multiplying first: a natural 280 by 56
    // gives 140 * 56 / 280 = 28, while 56 / 280 alone would be 0.
    const QSize size(main_title_bar_view::kLogoWidth, main_title_bar_view::kLogoWidth * natural.height() / natural.width());
    const QPixmap pixmap = OBSvgImage::render(logo, size, painter.device()->devicePixelRatioF());
    painter.drawPixmap(QPoint(main_title_bar_view::kLogoLead, (height() - size.height()) / 2), pixmap);
}

void MainTitleBarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDragArea(event->position().toPoint())) {
        toggleMaximised();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// The filter is installed on showing because window() may not yet be the final top-level widget
// during construction.
void MainTitleBarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The maximise glyph follows the window's state; installing twice keeps one filter.
    window()->installEventFilter(this);
}

bool MainTitleBarView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dot && event->type() == QEvent::Paint) {
        QPainter painter(m_dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MainColors::unreadDot().resolve());
        painter.drawEllipse(QRectF(m_dot->rect()));
        // Ends the paint event here, so the widget's own handler does not run after the dot is
        // drawn. The window's state change below is only observed and passes on.
        return true;
    }
    if (watched == window() && event->type() == QEvent::WindowStateChange)
        m_maximise->update();
    return QWidget::eventFilter(watched, event);
}
