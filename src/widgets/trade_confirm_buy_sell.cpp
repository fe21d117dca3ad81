/*
 * Lays out an order for confirmation in three rows under a title bar, with the button row at the
 * bottom of a fixed-size dialog. The labels come from the helpers of OrderConfirmDialog. The
 * constructor fills in the order's values once, while the key labels and the side get their texts
 * in restyle(), which runs at the end of construction and again whenever ControlWatch calls back.
 */
#include "widgets/trade_confirm_buy_sell.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_watch.h"

namespace {
namespace trade_confirm_buy_sell {
constexpr QSize kSize(380, 212);
constexpr int kInset = 20;
constexpr int kAmountLines = 3;
}  // namespace trade_confirm_buy_sell
}  // namespace

TradeConfirm::TradeConfirm(const TradeOrderModel& order, bool buy, QWidget* parent)
    : OrderConfirmDialog(QStringLiteral("trade_confirm"), buy, parent), m_order(order)
{
    setFixedSize(trade_confirm_buy_sell::kSize);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("交易确认")), this);

    auto* stockLabel = addKey(QStringLiteral("confirm_stock_label"));
    // The order's fields are shown as they stand: id and bankUser joined by a space here,
    // bankAccount as the price, bankName as the quantity and swiftCode as the amount.
    auto* stock = addValue(QStringLiteral("confirm_stock"), order.id + QLatin1Char(' ') + order.bankUser);
    m_side = addSide(QStringLiteral("confirm_side"));
    auto* priceLabel = addKey(QStringLiteral("confirm_price_label"));
    QLabel* price = addPrice(QStringLiteral("confirm_price"), order.bankAccount);
    auto* numLabel = addKey(QStringLiteral("confirm_quantity_label"));
    auto* num = addValue(QStringLiteral("confirm_quantity"), order.bankName);
    auto* amountLabel = addKey(QStringLiteral("confirm_amount_label"));
    QLabel* amount = addValue(QStringLiteral("confirm_amount"), order.swiftCode);
    amount->setWordWrap(true);
    amount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dialog cannot grow, so a wrapped amount is held to three lines: at a line spacing of 16
    // pixels the label stops at 48. The limit is taken from the label's font at this moment.
    amount->setMaximumHeight(QFontMetrics(amount->font()).lineSpacing() * trade_confirm_buy_sell::kAmountLines);
    // The order matters: restyle() pairs these labels with its translation keys by index.
    m_labels = {stockLabel, priceLabel, numLabel, amountLabel};

    auto* rows = new QGridLayout;
    rows->setContentsMargins(trade_confirm_buy_sell::kInset, 14, trade_confirm_buy_sell::kInset, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(10);
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(stock);
    first->addWidget(m_side);
    first->addStretch();
    rows->addWidget(stockLabel, 0, 0);
    rows->addLayout(first, 0, 1);
    // Price and quantity share the grid's second row: the quantity's key and value sit inside
    // column 1, 40 pixels after the price, so only the price's key lines up with the other keys.
    auto* second = new QHBoxLayout;
    second->setSpacing(0);
    second->addWidget(price);
    second->addSpacing(40);
    second->addWidget(numLabel);
    second->addWidget(num);
    second->addStretch();
    rows->addWidget(priceLabel, 1, 0);
    rows->addLayout(second, 1, 1);
    rows->addWidget(amountLabel, 2, 0, Qt::AlignTop);
    rows->addWidget(amount, 2, 1);
    rows->setColumnStretch(1, 1);

    QHBoxLayout* buttons = buttonRow(QStringLiteral("confirm_"), 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(rows);
    // Takes up the height the rows leave free, which keeps the buttons at the bottom edge.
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
    // One key for each entry of m_labels, in the same order. The loop runs over the labels, so a
    // label added there needs its key here, or the index runs past the list.
    const QStringList keys{QStringLiteral("交易品种"), QStringLiteral("价格2"), QStringLiteral("股数"), QStringLiteral("金额2")};
    // The tables' texts carry their colons ("交易品种 : ", "价格: ").
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(Translator::tr(keys[i]));
    // Translated in two steps: the word for buy or sell first, then the pattern that takes it as
    // its argument.
    m_side->setText(Translator::trArgs(QStringLiteral("买卖方向括号"), {Translator::tr(isBuy() ? QStringLiteral("买") : QStringLiteral("卖"))}));
    restyleFrame();
}
