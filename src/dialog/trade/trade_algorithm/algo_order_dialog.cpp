#include "dialog/trade/trade_algorithm/algo_order_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "pages/trade/algo/algo_routes.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"

namespace {
constexpr int kWidth = 400;
constexpr int kTextSize = 14;
constexpr int kInset = 20;
constexpr int kAmountLines = 3;

QLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(ControlPaint::font(parent, kTextSize));
    return l;
}
}  // namespace

AlgoOrderDialog::AlgoOrderDialog(const AlgoDialogModel& model, bool buy, QWidget* parent)
    : RouteDialog(parent), m_model(model), m_buy(buy)
{
    setObjectName(QStringLiteral("algo_order_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("交易确认")), this);

    const auto addLabel = [this](const QString& name, const QString& key) {
        QLabel* l = label(this, name);
        m_labels.append({l, key});
        return l;
    };
    const auto addValue = [this](const QString& name, const QString& text) {
        QLabel* v = label(this, name, text);
        m_values.append(v);
        return v;
    };

    auto* rows = new QGridLayout;
    rows->setContentsMargins(kInset, 14, kInset, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(10);
    int row = 0;
    // The stock row's key carries its own separator; the others get " : ".
    auto* stockLine = new QHBoxLayout;
    stockLine->setSpacing(4);
    stockLine->addWidget(addValue(QStringLiteral("algo_confirm_stock"), model.stockName + QLatin1Char(' ') + model.stockCode));
    m_side = label(this, QStringLiteral("algo_confirm_side"), model.directionText);
    stockLine->addWidget(m_side);
    stockLine->addStretch();
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_stock_label"), QStringLiteral("交易品种")), row, 0);
    rows->addLayout(stockLine, row++, 1);

    rows->addWidget(addLabel(QStringLiteral("algo_confirm_type_label"), QStringLiteral("算法类型")), row, 0);
    rows->addWidget(addValue(QStringLiteral("algo_confirm_type"), model.typeText), row++, 1);

    auto* priceLine = new QHBoxLayout;
    priceLine->setSpacing(0);
    m_price = label(this, QStringLiteral("algo_confirm_price"), model.priceText);
    priceLine->addWidget(m_price);
    priceLine->addSpacing(24);
    priceLine->addStretch();
    priceLine->addWidget(addLabel(QStringLiteral("algo_confirm_num_label"), QStringLiteral("股2")));
    priceLine->addWidget(addValue(QStringLiteral("algo_confirm_num"), model.numText));
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_price_label"), QStringLiteral("价格")), row, 0);
    rows->addLayout(priceLine, row++, 1);

    QLabel* amount = addValue(QStringLiteral("algo_confirm_amount"), model.amountText);
    amount->setWordWrap(true);
    amount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    amount->setMaximumHeight(QFontMetrics(amount->font()).lineSpacing() * kAmountLines);
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_amount_label"), QStringLiteral("预估金额")), row, 0, Qt::AlignTop);
    rows->addWidget(amount, row++, 1);

    if (model.typeIndex == 3) {
        auto* triggerLine = new QHBoxLayout;
        triggerLine->setSpacing(0);
        triggerLine->addWidget(addValue(QStringLiteral("algo_confirm_trigger"), model.triggerText));
        triggerLine->addSpacing(24);
        triggerLine->addStretch();
        triggerLine->addWidget(addLabel(QStringLiteral("algo_confirm_trigger_price_label"), QStringLiteral("触发价格")));
        triggerLine->addWidget(addValue(QStringLiteral("algo_confirm_trigger_price"), model.triggerPriceText));
        rows->addWidget(addLabel(QStringLiteral("algo_confirm_trigger_label"), QStringLiteral("触发条件")), row, 0);
        rows->addLayout(triggerLine, row++, 1);
    }
    rows->setColumnStretch(1, 1);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("algo_confirm_cancel"));
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("algo_confirm_ok"));
    m_confirm->setDefault(true);
    for (QPushButton* b : {m_cancel, m_confirm})
        b->setFixedHeight(30);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { answer(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kInset, 20, kInset, 16);
    buttons->setSpacing(16);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(rows);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
    // Wrapped texts make the height follow the width.
    setFixedSize(kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height());
}

AlgoOrderDialog::~AlgoOrderDialog() = default;

RouteDialog* AlgoOrderDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new AlgoOrderDialog(AlgoOrderRoute::model(argument), AlgoOrderRoute::isBuy(argument), parent);
}

void AlgoOrderDialog::restyle()
{
    for (const auto& [l, key] : m_labels) {
        const QString text = Translator::tr(key);
        l->setText(key == QStringLiteral("交易品种") ? text : text + QStringLiteral(" : "));
        ControlPaint::setTextColor(l, ControlColors::tradeLabel().resolve());
    }
    for (QLabel* value : m_values)
        ControlPaint::setTextColor(value, ControlColors::tradeValue().resolve());
    ControlPaint::setTextColor(m_price, ControlColors::tradePrice().resolve());
    ControlPaint::setTextColor(m_side, (m_buy ? ControlColors::tradeBuy() : ControlColors::tradeSell()).resolve());
    m_cancel->setText(Translator::tr(QStringLiteral("取消")));
    m_confirm->setText(Translator::tr(QStringLiteral("确定")));
    ControlPaint::dialogButton(m_cancel, ControlColors::tradeCancelBackground().resolve(),
                               ControlColors::tradeCancelText().resolve(), kTextSize);
    ControlPaint::dialogButton(m_confirm, ControlColors::tipButtonBackground().resolve(),
                               ControlColors::tipButtonText().resolve(), kTextSize);
    update();
}

void AlgoOrderDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void AlgoOrderDialog::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    ControlPaint::centreOnScreen(this);
    m_confirm->setFocus();
}
