/*
 * Builds the modal question put before an algorithmic order is stopped, in two variants chosen by
 * one flag: stop only, or stop and cancel what is still open. The flag changes the object name,
 * the title and the message; the layout, the buttons and the answers are shared. Both route
 * factories end in the same constructor, which takes the window's height from the finished layout
 * as its last step. The dialog stops nothing itself: it answers true on confirm and rejects on
 * close, and acting on that is left to whoever opened it.
 */
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace trade_algorithm_over {
constexpr int kWidth = 350;
}  // namespace trade_algorithm_over
}  // namespace

TradeAlgorithmOver::TradeAlgorithmOver(bool withRevocation, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(withRevocation ? QStringLiteral("trade_over_and_revocation") : QStringLiteral("trade_algorithm_over"));
    // The window has no system frame, so the title bar made below supplies the title and the
    // close.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    const QString title = withRevocation ? QStringLiteral("终止并撤单") : QStringLiteral("终止");
    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, title, this);
    auto* message = new QLabel(withRevocation ? QStringLiteral("终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?")
                                              : QStringLiteral("终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?"),
                               this);
    message->setObjectName(QStringLiteral("algo_stop_message"));
    message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    // Wrapping ties the label's height to its width: of the 350 pixels, the body's margins of 20
    // on each side leave 310 for the text.
    message->setWordWrap(true);
    ThemeRole::setText(message, ControlColors::tipMessage());
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("algo_stop_close"));
    auto* confirm = new QPushButton(QStringLiteral("确认"), this);
    confirm->setObjectName(QStringLiteral("algo_stop_confirm"));
    for (QPushButton* b : {close, confirm})
        b->setFixedSize(80, 28);
    ControlPaint::dialogButton(close, ControlColors::tradeCancelBackground(), ControlColors::tradeCancelText(),
                               ControlPaint::kTextSize);
    ControlPaint::dialogButton(confirm, ControlColors::tipButtonBackground(), ControlColors::tipButtonText(),
                               ControlPaint::kTextSize);
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    // This is the one path that answers true; the close button and the title bar both go through
    // reject().
    connect(confirm, &QPushButton::clicked, this, [this] { answer(true); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 16);
    // Equal stretches on both sides centre the pair: the buttons and their gap take 80 + 20 + 80 =
    // 180 of the 350 pixels, which leaves 85 on each side.
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addSpacing(20);
    buttons->addWidget(confirm);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->addWidget(message);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(body);
    column->addLayout(buttons);

    // The texts are the same in both languages; a switch only repaints the background.
    new ControlWatch(this, {});
    // Wrapped texts make the height follow the width.
    setFixedSize(trade_algorithm_over::kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(trade_algorithm_over::kWidth) : layout()->sizeHint().height());
}

TradeAlgorithmOver::~TradeAlgorithmOver() = default;

// The route's argument is ignored, because the choice of factory alone decides the variant.
RouteDialog* TradeAlgorithmOver::overFromRoute(const QVariant&, QWidget* parent)
{
    return new TradeAlgorithmOver(false, parent);
}

RouteDialog* TradeAlgorithmOver::revocationFromRoute(const QVariant&, QWidget* parent)
{
    return new TradeAlgorithmOver(true, parent);
}

// The colour is resolved on each paint rather than kept, so a repaint is enough to pick up a
// changed theme.
void TradeAlgorithmOver::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void TradeAlgorithmOver::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
}
