#include "pages/trade/trade_new/view/algo_form_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/field_input_rule.h"
#include "dialog/trade/trade_algorithm/algo_select_pop.h"
#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/pop_toast_manager.h"

namespace {
constexpr int kLabelWidth = 80;
constexpr int kBoxHeight = 26;
const QPoint kPopOffset(100, 26);

QPushButton* box(QWidget* parent, const QString& name, int width)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedSize(width, kBoxHeight);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* caption(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedWidth(kLabelWidth);
    l->setFont(ControlPaint::font(parent, 14));
    return l;
}

QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}  // namespace

AlgoFormRows::AlgoFormRows(TradeNewFormLogic* logic, const QString& prefix, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(prefix + QStringLiteral("_algo_rows"));
    m_windowRow = new QWidget(this);
    m_windowLabel = caption(m_windowRow);
    m_start = box(m_windowRow, prefix + QStringLiteral("_algo_start"), 87);
    m_end = box(m_windowRow, prefix + QStringLiteral("_algo_end"), 87);
    auto* dash = new QLabel(QStringLiteral("—"), m_windowRow);
    dash->setFixedWidth(16);
    dash->setAlignment(Qt::AlignCenter);
    QHBoxLayout* w = rowLayout(m_windowRow);
    w->addWidget(m_windowLabel);
    w->addWidget(m_start);
    w->addWidget(dash);
    w->addWidget(m_end);
    w->addStretch();
    connect(m_start, &QPushButton::clicked, this, [this] { m_logic->showTime(0); });
    connect(m_end, &QPushButton::clicked, this, [this] { m_logic->showTime(1); });

    m_triggerRow = new QWidget(this);
    m_triggerLabel = caption(m_triggerRow);
    m_condition = box(m_triggerRow, prefix + QStringLiteral("_algo_condition"), 80);
    m_triggerPrice = new QLineEdit(m_triggerRow);
    m_triggerPrice->setObjectName(prefix + QStringLiteral("_algo_trigger_price"));
    m_triggerPrice->setFixedSize(100, kBoxHeight);
    QHBoxLayout* t = rowLayout(m_triggerRow);
    t->addWidget(m_triggerLabel);
    t->addWidget(m_condition);
    t->addSpacing(10);
    t->addWidget(m_triggerPrice);
    t->addStretch();
    connect(m_condition, &QPushButton::clicked, this, [this] {
        AlgoSelectPop::open(m_condition, m_logic->tradeForm().conditionList, QPoint(0, kBoxHeight), QSize(100, 120),
                            [this](int i) {
                                m_logic->chooseConditionType(i);
                                PopToastManager::instance().dissmiss();
                            });
    });
    connect(m_triggerPrice, &QLineEdit::textEdited, this, [this](const QString& text) { triggerEdited(text); });

    m_priceKindRow = new QWidget(this);
    m_priceKindLabel = caption(m_priceKindRow);
    m_priceKind = box(m_priceKindRow, prefix + QStringLiteral("_algo_price_kind"), 80);
    m_rival = box(m_priceKindRow, prefix + QStringLiteral("_algo_rival"), 100);
    QHBoxLayout* p = rowLayout(m_priceKindRow);
    p->addWidget(m_priceKindLabel);
    p->addWidget(m_priceKind);
    p->addSpacing(10);
    p->addWidget(m_rival);
    p->addStretch();
    connect(m_priceKind, &QPushButton::clicked, this, [this] {
        AlgoSelectPop::open(m_priceKind, m_logic->tradeForm().priceList, QPoint(0, kBoxHeight), QSize(200, 60),
                            [this](int i) {
                                m_logic->choosePriceType(i);
                                PopToastManager::instance().dissmiss();
                            });
    });
    connect(m_rival, &QPushButton::clicked, this, [this] {
        AlgoSelectPop::open(m_rival, m_logic->tradeForm().marketList, QPoint(0, kBoxHeight), QSize(200, 60),
                            [this](int i) {
                                m_logic->chooseMarketType(i);
                                PopToastManager::instance().dissmiss();
                            });
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(m_windowRow);
    column->addWidget(m_triggerRow);
    column->addWidget(m_priceKindRow);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

AlgoFormRows::~AlgoFormRows() = default;

void AlgoFormRows::setLabelWidth(int width)
{
    for (QLabel* l : {m_windowLabel, m_triggerLabel, m_priceKindLabel})
        l->setFixedWidth(width);
}

void AlgoFormRows::openKinds(QWidget* anchor)
{
    AlgoSelectPop::open(anchor, m_logic->tradeForm().typeList, kPopOffset, QSize(200, 120), [this](int i) {
        m_logic->chooseTradeType(i);
        PopToastManager::instance().dissmiss();
    });
}

void AlgoFormRows::triggerEdited(const QString& text)
{
    // The trigger price goes out as typed: it takes what the price field takes, digits and one
    // point with at most the stock's decimals, and keeps its text when an edit breaks that.
    FieldInputRule rule;
    rule.isNumber = true;
    rule.isDecimal = true;
    rule.digitInt = m_logic->tradeForm().digitInt;
    const QString last = m_logic->tradeForm().triggerPriceText;
    const TextEditingValue kept = rule.apply(TextEditingValue::withCaret(last, int(last.size())),
                                             TextEditingValue::withCaret(text, m_triggerPrice->cursorPosition()));
    if (m_triggerPrice->text() != kept.text) {
        m_triggerPrice->setText(kept.text);
        m_triggerPrice->setCursorPosition(kept.selectionExtent < 0 ? int(kept.text.size()) : kept.selectionExtent);
    }
    if (kept.text != last)
        m_logic->triggerPriceChange(kept.text);
}

void AlgoFormRows::refresh()
{
    const TradeNewFormState& s = m_logic->tradeForm();
    setVisible(s.typeIndex != 0);
    m_start->setText(AlgoTool::formatTime(s.startTime));
    m_end->setText(AlgoTool::formatTime(s.endTime));
    m_triggerRow->setVisible(s.typeIndex == 3);
    m_condition->setText(Translator::tr(s.conditionList.value(s.conditionIndex)));
    if (m_triggerPrice->text() != s.triggerPriceText)
        m_triggerPrice->setText(s.triggerPriceText);
    // A Trigger order keeps the limit price: its price kind does not open.
    m_priceKind->setEnabled(s.typeIndex != 3);
    m_priceKind->setText(Translator::tr(s.priceList.value(s.priceIndex)));
    m_rival->setVisible(s.typeIndex != 3 && s.priceIndex != 0);
    m_rival->setText(Translator::tr(s.marketList.value(s.marketIndex)));
}

void AlgoFormRows::restyle()
{
    m_windowLabel->setText(Translator::tr(QStringLiteral("起止时间")));
    m_triggerLabel->setText(Translator::tr(QStringLiteral("触发条件")));
    m_priceKindLabel->setText(Translator::tr(QStringLiteral("价格类型")));
    for (QLabel* l : {m_windowLabel, m_triggerLabel, m_priceKindLabel})
        ControlPaint::setTextColor(l, TradeColorTool::leftTextColor().resolve());
    const QString boxCss = QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; color: %2;"
                                          " text-align: left; padding-left: 6px; }"
                                          "QLineEdit { background: transparent; border: 1px solid %1; color: %2; }")
                               .arg(ControlPaint::css(TradeColorTool::borderColor().resolve()),
                                    ControlPaint::css(TradeColorTool::fieldColor().resolve()));
    setStyleSheet(boxCss);
    refresh();
}
