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

namespace {
namespace trade_algorithm_over {
constexpr int kWidth = 350;
}  // namespace trade_algorithm_over
}  // namespace

TradeAlgorithmOver::TradeAlgorithmOver(bool withRevocation, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(withRevocation ? QStringLiteral("trade_over_and_revocation") : QStringLiteral("trade_algorithm_over"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    const QString title = withRevocation ? QStringLiteral("终止并撤单") : QStringLiteral("终止");
    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, title, this);
    m_message = new QLabel(withRevocation ? QStringLiteral("终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?")
                                          : QStringLiteral("终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?"),
                           this);
    m_message->setObjectName(QStringLiteral("algo_stop_message"));
    m_message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    m_message->setWordWrap(true);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("algo_stop_close"));
    m_confirm = new QPushButton(QStringLiteral("确认"), this);
    m_confirm->setObjectName(QStringLiteral("algo_stop_confirm"));
    for (QPushButton* b : {m_close, m_confirm})
        b->setFixedSize(80, 28);
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 16);
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addSpacing(20);
    buttons->addWidget(m_confirm);
    buttons->addStretch();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->addWidget(m_message);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(body);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
    // Wrapped texts make the height follow the width.
    setFixedSize(trade_algorithm_over::kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(trade_algorithm_over::kWidth) : layout()->sizeHint().height());
}

TradeAlgorithmOver::~TradeAlgorithmOver() = default;

RouteDialog* TradeAlgorithmOver::overFromRoute(const QVariant&, QWidget* parent)
{
    return new TradeAlgorithmOver(false, parent);
}

RouteDialog* TradeAlgorithmOver::revocationFromRoute(const QVariant&, QWidget* parent)
{
    return new TradeAlgorithmOver(true, parent);
}

void TradeAlgorithmOver::restyle()
{
    ControlPaint::setTextColor(m_message, ControlColors::tipMessage().resolve());
    ControlPaint::dialogButton(m_close, ControlColors::tradeCancelBackground().resolve(),
                               ControlColors::tradeCancelText().resolve(), ControlPaint::kTextSize);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground().resolve(),
                               ControlColors::tipButtonText().resolve(), ControlPaint::kTextSize);
    update();
}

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
