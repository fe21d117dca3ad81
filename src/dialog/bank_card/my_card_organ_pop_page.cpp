/*
 * Builds the institution card form as a frameless modal dialog over MyCardOrganPopLogic. Each row
 * edits a text controller that it gets from the logic, so the dialog itself holds no entered
 * values. The submit button and the close callback of the head only pass the call on to the logic.
 * Title, labels and widths are chosen once in the constructor and do not follow later changes.
 */
#include "dialog/bank_card/my_card_organ_pop_page.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_check_rows.h"
#include "utils/translation/translator.h"
#include "widgets/account_number_field.h"
#include "widgets/control_paint.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace my_card_organ_pop_page {

constexpr int kLabelWidth = 100;
constexpr int kRowGap = 14;

// Source texts for one row: label and hint go through the translator when the row is built, while
// name is only the object name.
struct RowText {
    const char* label;
    const char* hint;
    const char* name;
};

}  // namespace my_card_organ_pop_page
}  // namespace

MyCardOrganPopPage::MyCardOrganPopPage(QWidget* parent) : RouteDialog(parent)
{
    setObjectName(QStringLiteral("bank_card_organ_form"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Closing the dialog deletes it, so a caller must not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The width follows the field width below: 360 - 100 - 220 and 385 - 100 - 245 both leave 40
    // beside the label and the field.
    setFixedWidth(Translator::isChinese() ? 360 : 385);
    MyCardOrganPopLogic* logic = &m_host.logic();

    const QString title = logic->state().isModify ? QStringLiteral("修改银行卡") : QStringLiteral("添加银行卡");
    auto* head = new MyAlertHeadPage([logic] { logic->closeDialog(); }, Translator::tr(title), this);
    head->setObjectName(QStringLiteral("bank_card_organ_head"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(20);

    // The order must match MyCardOrganPopLogic::Box, because the same index picks the texts here
    // and the controller below. A swapped line would put a label on another box's value.
    static constexpr my_card_organ_pop_page::RowText kRows[MyCardOrganPopLogic::kBoxCount] = {
        {"银行账户名", "请输入银行账户名", "organ_bank_account"},
        {"银行账号", "请输入银行账号", "organ_bank_number"},
        {"银行名称", "请输入银行名称", "organ_bank_name"},
        {"SWIFT代码", "请输入SWIFT代码", "organ_swift_code"},
        {"汇款路径号码", "请输入汇款路径号码", "organ_route"},
        {"银行地址", "请输入银行地址", "organ_bank_address"},
    };
    for (int i = 0; i < MyCardOrganPopLogic::kBoxCount; ++i) {
        MyAlertFieldOptions options;
        options.textWidth = my_card_organ_pop_page::kLabelWidth;
        options.fieldWidth = Translator::isChinese() ? 220 : 245;
        options.maxTextCount = MyCardOrganPopLogic::kMaxLength;
        options.textColor = ControlColors::detailsLabel();
        TextEditingController* controller = logic->controller(MyCardOrganPopLogic::Box(i));
        const QString hint = Translator::tr(QString::fromUtf8(kRows[i].hint));
        const QString label = Translator::tr(QString::fromUtf8(kRows[i].label));
        QWidget* row = nullptr;
        // The account number alone gets its own field class; both classes take the same arguments.
        if (MyCardOrganPopLogic::Box(i) == MyCardOrganPopLogic::Box::BankNumber)
            row = new AccountNumberField(ControlColors::detailsBorder(), controller, ControlColors::detailsText(),
                                         ControlColors::detailsHint(), hint, label, options, this);
        else
            row = new MyAlertFieldPage(ControlColors::detailsBorder(), controller, ControlColors::detailsText(),
                                       ControlColors::detailsHint(), hint, label, options, this);
        row->setObjectName(QString::fromLatin1(kRows[i].name));
        // The gap goes between rows only, so six rows get five gaps, 70 in all.
        if (i > 0)
            column->addSpacing(my_card_organ_pop_page::kRowGap);
        column->addWidget(row);
    }

    auto* submit = CardCheckRows::submitButton(this, "organ_submit");
    connect(submit, &QPushButton::clicked, this, [logic] { logic->submit(); });
    column->addSpacing(24);
    column->addWidget(submit, 0, Qt::AlignHCenter);
}

MyCardOrganPopPage::~MyCardOrganPopPage() = default;

RouteDialog* MyCardOrganPopPage::fromRoute(const QVariant&, QWidget* parent)
{
    // The route argument is not used; whether the form adds or changes a card comes from the
    // logic's state.
    return new MyCardOrganPopPage(parent);
}

// Empty because the rows work on the logic's controllers directly, but m_host needs a handler to
// be given.
void MyCardOrganPopPage::refresh(const QString&) {}

void MyCardOrganPopPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is resolved at each paint, not stored, so a repaint picks up the current one.
    painter.fillRect(rect(), ControlColors::tipBackground().resolve());
}

void MyCardOrganPopPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    // Only the width is fixed and the height comes from the layout, so the position is worked out
    // when the dialog is shown, not in the constructor.
    ControlPaint::centreOnScreen(this);
}
