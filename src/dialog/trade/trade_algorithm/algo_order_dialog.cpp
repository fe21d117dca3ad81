/*
 * Lays out an order confirmation from a finished model: a grid of labels and values above the
 * button row supplied by the base dialog. Values are shown as the model gives them. Labels are
 * created without text and stored with their keys; restyle translates them at the end of
 * construction and again when the control watch calls it. The title bar's close rejects the
 * dialog, while the other buttons are left to the base class.
 */
#include "dialog/trade/trade_algorithm/algo_order_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pages/trade/algo/algo_routes.h"
#include "utils/translation/translator.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_head_page.h"

namespace {
namespace algo_order_dialog {
constexpr int kWidth = 400;
constexpr int kInset = 20;
constexpr int kAmountLines = 3;
}  // namespace algo_order_dialog
}  // namespace

AlgoOrderDialog::AlgoOrderDialog(const AlgoDialogModel& model, bool buy, QWidget* parent)
    : OrderConfirmDialog(QStringLiteral("algo_order_dialog"), buy, parent), m_model(model)
{
    auto* titleBar = new MyAlertHeadPage([this] { reject(); }, Translator::tr(QStringLiteral("交易确认")), this);

    // Creates a label and records it with its key. A label made by another way would be missed by
    // restyle and stay without text.
    const auto addLabel = [this](const QString& name, const QString& key) {
        QLabel* l = addKey(name);
        m_labels.append({l, key});
        return l;
    };

    auto* rows = new QGridLayout;
    rows->setContentsMargins(algo_order_dialog::kInset, 14, algo_order_dialog::kInset, 0);
    rows->setHorizontalSpacing(0);
    rows->setVerticalSpacing(10);
    // The label is placed first and the value's statement then advances the row, so the two must
    // stay in that order. Stock gets row 0, type 1, price 2, amount 3 and the trigger condition,
    // where present, 4.
    int row = 0;
    // The stock row's key carries its own separator; the others get " : ".
    auto* stockLine = new QHBoxLayout;
    stockLine->setSpacing(4);
    stockLine->addWidget(addValue(QStringLiteral("algo_confirm_stock"), model.stockName + QLatin1Char(' ') + model.stockCode));
    stockLine->addWidget(addSide(QStringLiteral("algo_confirm_side"), model.directionText));
    stockLine->addStretch();
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_stock_label"), QStringLiteral("交易品种")), row, 0);
    rows->addLayout(stockLine, row++, 1);

    rows->addWidget(addLabel(QStringLiteral("algo_confirm_type_label"), QStringLiteral("算法类型")), row, 0);
    rows->addWidget(addValue(QStringLiteral("algo_confirm_type"), model.typeText), row++, 1);

    auto* priceLine = new QHBoxLayout;
    priceLine->setSpacing(0);
    priceLine->addWidget(addPrice(QStringLiteral("algo_confirm_price"), model.priceText));
    // Price and quantity share one line: a gap of at least 24 pixels separates them and the
    // stretch pushes the quantity to the right.
    priceLine->addSpacing(24);
    priceLine->addStretch();
    priceLine->addWidget(addLabel(QStringLiteral("algo_confirm_num_label"), QStringLiteral("股2")));
    priceLine->addWidget(addValue(QStringLiteral("algo_confirm_num"), model.numText));
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_price_label"), QStringLiteral("价格")), row, 0);
    rows->addLayout(priceLine, row++, 1);

    QLabel* amount = addValue(QStringLiteral("algo_confirm_amount"), model.amountText);
    amount->setWordWrap(true);
    amount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Caps a long amount at three lines of its own font; with a line spacing of 16 that is 48
    // pixels. Top alignment, here and on its label, keeps the first line level with the label.
    amount->setMaximumHeight(QFontMetrics(amount->font()).lineSpacing() * algo_order_dialog::kAmountLines);
    rows->addWidget(addLabel(QStringLiteral("algo_confirm_amount_label"), QStringLiteral("预估金额")), row, 0, Qt::AlignTop);
    rows->addWidget(amount, row++, 1);

    // The extra row with the condition and its price belongs to this kind alone; for the others
    // the grid ends with the amount.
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
    // Spare width goes to the values, and the labels take just what they need.
    rows->setColumnStretch(1, 1);

    QHBoxLayout* buttons = buttonRow(QStringLiteral("algo_confirm_"), 20);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addLayout(rows);
    column->addLayout(buttons);

    new ControlWatch(this, [this] { restyle(); });
    // Must run before the size is measured below: the labels are still empty here, and their texts
    // affect how the values wrap.
    restyle();
    // Wrapped texts make the height follow the width.
    setFixedSize(algo_order_dialog::kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(algo_order_dialog::kWidth) : layout()->sizeHint().height());
}

AlgoOrderDialog::~AlgoOrderDialog() = default;

// The same route argument is read twice, once for the model and once for the side.
RouteDialog* AlgoOrderDialog::fromRoute(const QVariant& argument, QWidget* parent)
{
    return new AlgoOrderDialog(AlgoOrderRoute::model(argument), AlgoOrderRoute::isBuy(argument), parent);
}

void AlgoOrderDialog::restyle()
{
    for (const auto& [l, key] : m_labels) {
        const QString text = Translator::tr(key);
        // The test is on the key and not on the translation, so it holds in every language. A key
        // translated as "Price" is shown as "Price : ".
        l->setText(key == QStringLiteral("交易品种") ? text : text + QStringLiteral(" : "));
    }
    restyleFrame();
}
