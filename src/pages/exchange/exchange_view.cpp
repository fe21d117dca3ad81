/*
 * Builds the exchange form in code and connects it to its ExchangeLogic. Clicks and edits go to
 * the controller; state changes come back through m_host, which calls refresh to rewrite the
 * currency boxes and the two read-only labels. The amount and remark fields share text controllers
 * with the logic instead, so refresh leaves them alone. Label and field widths depend on the
 * language in use when the dialog is built.
 */
#include "pages/exchange/exchange_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/choose_box_page.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace exchange_view {

constexpr int kWidth = 360;
constexpr int kInset = 20;
constexpr int kBoxGap = 20;
constexpr int kButtonGap = 16;
constexpr QSize kButtonSize(80, 30);
constexpr int kRemarkLength = 50;
// English labels are longer than the Chinese ones the form was laid out for; the fields give up
// the room so that the rows stay inside the 360 of the box.
constexpr int kEnglishLabelWidth = 132;
// In English a label and its field take 132 + 196 = 328 of the 360. With the Chinese field width
// they would take 352 and leave only 8 for everything else in the row.
constexpr int kFieldWidth = 220;
constexpr int kEnglishFieldWidth = 196;

ColorRef labelColor() { return ControlColors::detailsLabel(); }
ColorRef hintColor() { return ControlColors::detailsHint(); }
ColorRef inputColor() { return ControlColors::detailsText(); }
ColorRef borderColor() { return ControlColors::detailsBorder(); }

// The Chinese width is chosen for each label, but English uses one width for all: a label asking
// for 65 or 76 gets 132 either way.
int labelWidth(int zhWidth)
{
    return Translator::isChinese() ? zhWidth : kEnglishLabelWidth;
}

int fieldWidth()
{
    return Translator::isChinese() ? kFieldWidth : kEnglishFieldWidth;
}

}  // namespace exchange_view
}  // namespace

// Child widgets get the dialog as parent and the row layouts end up inside its column, so Qt
// deletes them with it. Translated texts and widths are set once here; refresh does not set them
// again.
ExchangePage::ExchangePage(QWidget* parent) : FundDialog(QStringLiteral("exchange_dialog"), exchange_view::kWidth, parent)
{
    // m_host is a member, so the controller already exists when this body runs. Each callback
    // below works on this one pointer.
    ExchangeLogic* logic = &m_host.logic();

    auto* head = new MyAlertHeadPage([logic] { logic->closeDialog(); }, Translator::tr(QStringLiteral("换汇")), this);
    head->setObjectName(QStringLiteral("exchange_head"));

    const auto choose = [logic](int value) { logic->changeIndex(value); };
    // The state starts at -1, which matches neither box's value, so both start unticked and the
    // customer has to choose.
    const int group = m_host.state().currencyIndex;
    // The values 0 and 1 are passed to changeIndex as they are and stored as currencyIndex. They
    // have to keep this order, or the dialog would show and send the other currency.
    m_hkd = new ChooseBoxPage(QStringLiteral("HKD"), 0, group, choose, exchange_view::inputColor(), this);
    m_hkd->setObjectName(QStringLiteral("exchange_out_hkd"));
    m_cnh = new ChooseBoxPage(QStringLiteral("CNH"), 1, group, choose, exchange_view::inputColor(), this);
    m_cnh->setObjectName(QStringLiteral("exchange_out_cnh"));
    auto* currencyRow = new QHBoxLayout;
    currencyRow->setContentsMargins(exchange_view::kInset, 0, 0, 0);
    currencyRow->setSpacing(0);
    currencyRow->addWidget(rowLabel(QStringLiteral("换出币种"), 65, "exchange_out_label"));
    currencyRow->addWidget(m_hkd);
    currencyRow->addSpacing(exchange_view::kBoxGap);
    currencyRow->addWidget(m_cnh);
    currencyRow->addStretch(1);

    m_available = new QLabel(this);
    m_available->setObjectName(QStringLiteral("exchange_available"));
    m_available->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_available, exchange_view::inputColor());
    auto* availableRow = new QHBoxLayout;
    availableRow->setContentsMargins(exchange_view::kInset, 0, 0, 0);
    availableRow->setSpacing(0);
    availableRow->addWidget(rowLabel(QStringLiteral("可用本金"), 76, "exchange_available_label"));
    // The stretch gives the value all the width that the fixed label leaves, which makes room for
    // long principals.
    availableRow->addWidget(m_available, 1);

    MyAlertFieldOptions amountOptions;
    amountOptions.isNumber = true;
    amountOptions.isDecimal = true;
    amountOptions.digitInt = 2;
    // The length limit and the carriage come from ExchangeLogic, so the field follows the same
    // rules as the controller that sends the amount.
    amountOptions.maxTextCount = ExchangeLogic::kAmountLength;
    amountOptions.carriage = ExchangeLogic::kAmountCarriage;
    amountOptions.textColor = exchange_view::labelColor();
    amountOptions.textWidth = exchange_view::labelWidth(76);
    amountOptions.fieldWidth = exchange_view::fieldWidth();
    // An edit makes a round trip: the typed text goes to moneyChanged, which writes the regrouped
    // text into the moneyController this field was given. Typing 1234567 thus ends as 1,234,567.
    amountOptions.onValueChanged = [logic](const QString& text) { logic->moneyChanged(text); };
    auto* amount = new MyAlertFieldPage(exchange_view::borderColor(), logic->moneyController(), exchange_view::inputColor(), exchange_view::hintColor(),
                                        Translator::tr(QStringLiteral("请输入")), Translator::tr(QStringLiteral("换出金额")),
                                        amountOptions, this);
    amount->setObjectName(QStringLiteral("exchange_amount"));

    m_inCurrency = new QLabel(this);
    m_inCurrency->setObjectName(QStringLiteral("exchange_in_currency"));
    m_inCurrency->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(m_inCurrency, exchange_view::inputColor());
    auto* inRow = new QHBoxLayout;
    inRow->setContentsMargins(exchange_view::kInset, 0, 0, 0);
    inRow->setSpacing(0);
    inRow->addWidget(rowLabel(QStringLiteral("换入币种"), 76, "exchange_in_label"));
    inRow->addWidget(m_inCurrency, 1);

    // The remark needs no change callback. Its text stays in remarkController until submitApply
    // reads it.
    MyAlertFieldOptions remarkOptions;
    remarkOptions.maxTextCount = exchange_view::kRemarkLength;
    remarkOptions.textColor = exchange_view::labelColor();
    remarkOptions.textWidth = exchange_view::labelWidth(76);
    remarkOptions.fieldWidth = exchange_view::fieldWidth();
    auto* remark = new MyAlertFieldPage(exchange_view::borderColor(), logic->remarkController(), exchange_view::inputColor(), exchange_view::hintColor(),
                                        Translator::tr(QStringLiteral("选填")), Translator::tr(QStringLiteral("备注")),
                                        remarkOptions, this);
    remark->setObjectName(QStringLiteral("exchange_remark"));

    m_cancel = new QPushButton(Translator::tr(QStringLiteral("取消")), this);
    m_cancel->setObjectName(QStringLiteral("exchange_cancel"));
    m_apply = new QPushButton(Translator::tr(QStringLiteral("提交申请")), this);
    m_apply->setObjectName(QStringLiteral("exchange_apply"));
    for (QPushButton* button : {m_cancel, m_apply}) {
        button->setFixedSize(exchange_view::kButtonSize);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(ControlPaint::font(button, ControlPaint::kTextSize));
    }
    ControlPaint::formButtons(m_cancel, m_apply);
    // Passing the dialog as context object makes Qt drop both connections when the dialog is
    // destroyed.
    connect(m_cancel, &QPushButton::clicked, this, [logic] { logic->closeDialog(); });
    connect(m_apply, &QPushButton::clicked, this, [logic] { logic->submitApply(); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // Equal stretches on both sides centre the pair: 80 + 16 + 80 = 176 of the 360 leaves 92 at
    // each side.
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(exchange_view::kButtonGap);
    buttons->addWidget(m_apply);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 30);
    // With the layout's own spacing at 0, the gaps between rows are exactly the addSpacing values
    // below.
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(20);
    column->addLayout(currencyRow);
    column->addSpacing(8);
    column->addLayout(availableRow);
    column->addSpacing(20);
    column->addWidget(amount);
    column->addSpacing(14);
    column->addLayout(inRow);
    column->addSpacing(14);
    column->addWidget(remark);
    column->addSpacing(40);
    column->addLayout(buttons);

    new ControlWatch(this, {});
    // This has to come after all the widgets are made, because refresh uses both boxes and both
    // value labels without a null check.
    refresh(QString());
}

ExchangePage::~ExchangePage() = default;

// The route argument is ignored. The new dialog belongs to the given parent, if there is one.
RouteDialog* ExchangePage::fromRoute(const QVariant&, QWidget* parent)
{
    return new ExchangePage(parent);
}

// The fixed width makes the values of different rows start at the same place. The name becomes the
// object name and is read as Latin-1, so it should stay plain ASCII.
QLabel* ExchangePage::rowLabel(const QString& key, int zhWidth, const char* name)
{
    auto* label = new QLabel(Translator::tr(key), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(exchange_view::labelWidth(zhWidth));
    label->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ThemeRole::setText(label, exchange_view::labelColor());
    return label;
}

// The part is ignored and everything is rewritten on each change. Both boxes receive the same
// index, so choosing one also clears the other.
void ExchangePage::refresh(const QString&)
{
    const ExchangeState& s = m_host.state();
    m_hkd->setGroupValue(s.currencyIndex);
    m_cnh->setGroupValue(s.currencyIndex);
    m_available->setText(s.availableText);
    m_inCurrency->setText(s.inCurrencyText);
}
