#include "widgets/trade_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"

namespace {
constexpr QSize kSize(350, 170);
constexpr int kTextSize = 14;
}  // namespace

TradeDialog::TradeDialog(const QString& title, const QString& content, QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("trade_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kSize);

    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, title, this);
    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("trade_dialog_content"));
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setWordWrap(true);
    m_content->setFont(ControlPaint::font(this, kTextSize));

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("trade_dialog_cancel"));
    m_cancel->setFixedSize(80, 26);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("trade_dialog_ok"));
    m_confirm->setFixedSize(85, 26);
    m_confirm->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(titleBar);
    auto* text = new QHBoxLayout;
    text->setContentsMargins(20, 0, 20, 0);
    text->addWidget(m_content);
    column->addLayout(text, 1);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeDialog::~TradeDialog() = default;

RouteDialog* TradeDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TradeDialog(TradeDialogRoute::title(argument), TradeDialogRoute::content(argument), parent);
}

void TradeDialog::restyle()
{
    ControlPaint::setTextColor(m_content, ControlColors::tradeValue().resolve());
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground().resolve(),
                               ControlColors::tradeCancelText().resolve(), kTextSize);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground().resolve(),
                               ControlColors::tipButtonText().resolve(), kTextSize);
    update();
}

void TradeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void TradeDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    m_confirm->setFocus();
}
