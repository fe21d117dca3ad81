#include "widgets/trade_confirm_buy_sell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"

namespace {
constexpr QSize kSize(380, 212);
constexpr int kTextSize = 14;
constexpr int kInset = 20;
constexpr int kAmountLines = 3;

QLabel* label(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(ControlPaint::font(parent, kTextSize));
    return l;
}
}  // namespace

TradeConfirm::TradeConfirm(const TradeOrderModel& order, bool buy, QWidget* parent)
    : RouteDialog(parent), m_order(order), m_buy(buy)
{
    setObjectName(QStringLiteral("trade_confirm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(kSize);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("交易确认")), this);

    auto* stockLabel = label(this, QStringLiteral("confirm_stock_label"));
    auto* stock = label(this, QStringLiteral("confirm_stock"));
    stock->setText(order.id + QLatin1Char(' ') + order.bankUser);
    m_side = label(this, QStringLiteral("confirm_side"));
    auto* priceLabel = label(this, QStringLiteral("confirm_price_label"));
    m_price = label(this, QStringLiteral("confirm_price"));
    m_price->setText(order.bankAccount);
    auto* numLabel = label(this, QStringLiteral("confirm_quantity_label"));
    auto* num = label(this, QStringLiteral("confirm_quantity"));
    num->setText(order.bankName);
    auto* amountLabel = label(this, QStringLiteral("confirm_amount_label"));
    m_amount = label(this, QStringLiteral("confirm_amount"));
    m_amount->setText(order.swiftCode);
    m_amount->setWordWrap(true);
    m_amount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_amount->setMaximumHeight(QFontMetrics(m_amount->font()).lineSpacing() * kAmountLines);
    m_labels = {stockLabel, priceLabel, numLabel, amountLabel};
    m_values = {stock, num, m_amount};

    auto* rows = new QGridLayout;
    rows->setContentsMargins(kInset, 14, kInset, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(10);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(stock);
    first->addWidget(m_side);
    first->addStretch();
    rows->addWidget(stockLabel, 0, 0);
    rows->addLayout(first, 0, 1);
    auto* second = new QHBoxLayout;
    second->setSpacing(0);
    second->addWidget(m_price);
    second->addSpacing(40);
    second->addWidget(numLabel);
    second->addWidget(num);
    second->addStretch();
    rows->addWidget(priceLabel, 1, 0);
    rows->addLayout(second, 1, 1);
    rows->addWidget(amountLabel, 2, 0, Qt::AlignTop);
    rows->addWidget(m_amount, 2, 1);
    rows->setColumnStretch(1, 1);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("confirm_cancel"));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("confirm_ok"));
    m_confirm->setDefault(true);
    for (QPushButton* b : {m_cancel, m_confirm})
        b->setFixedHeight(30);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The answer closes the dialog first; whoever opened it sends afterwards, once.
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kInset, 0, kInset, 16);
    buttons->setSpacing(16);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(rows);
    column->addStretch();
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeConfirm::~TradeConfirm() = default;

RouteDialog* TradeConfirm::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new TradeConfirm(TradeConfirmRoute::order(argument), TradeConfirmRoute::isBuy(argument), parent);
}

void TradeConfirm::restyle()
{
    const QStringList keys{QStringLiteral("交易品种"), QStringLiteral("价格2"), QStringLiteral("股数"), QStringLiteral("金额2")};
    // The tables' texts carry their colons ("交易品种 : ", "价格: ").
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setText(Translator::tr(keys[i]));
        ControlPaint::setTextColor(m_labels[i], ControlColors::tradeLabel().resolve());
    }
    for (QLabel* value : m_values)
        ControlPaint::setTextColor(value, ControlColors::tradeValue().resolve());
    ControlPaint::setTextColor(m_price, ControlColors::tradePrice().resolve());
    m_side->setText(QStringLiteral("（") + Translator::tr(m_buy ? QStringLiteral("买") : QStringLiteral("卖")) + QStringLiteral("）"));
    ControlPaint::setTextColor(m_side, (m_buy ? ControlColors::tradeBuy() : ControlColors::tradeSell()).resolve());
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground().resolve(),
                               ControlColors::tradeCancelText().resolve(), kTextSize);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground().resolve(),
                               ControlColors::tipButtonText().resolve(), kTextSize);
    update();
}

void TradeConfirm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void TradeConfirm::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    m_confirm->setFocus();
}
