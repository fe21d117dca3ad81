/*
 * Arranges the inner part of an e-mail code dialog and wires its controls to the logic passed in.
 * Closing, sending a code and submitting are forwarded to the logic, and the code box works on the
 * logic's own text controller, so no input is stored here. In the other direction show writes the
 * address and the send button's state from a state object. The logic is kept only as a plain
 * pointer in the callbacks and must outlive their use.
 */
#include "dialog/bank_card/card_email_code_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "dialog/bank_card/card_check_rows.h"
#include "pages/bank_card/card_email_code_logic.h"
#include "dialog/bank_card/my_email_send_code_page.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/theme_role.h"

namespace {
namespace card_email_code_body {

constexpr int kLabelWidth = 58;
constexpr int kEnglishLabelWidth = 70;
constexpr int kCodeWidth = 135;
constexpr int kInset = 20;

int labelWidth()
{
    return Translator::isChinese() ? kLabelWidth : kEnglishLabelWidth;
}

}  // namespace card_email_code_body
}  // namespace

CardEmailCodeBody::CardEmailCodeBody(CardEmailCodeLogic* logic, QWidget* parent) : QWidget(parent)
{
    auto* head = new MyAlertHeadPage([logic] { logic->deleteLogic(); },
                                     Translator::tr(QStringLiteral("邮箱验证")), this);
    head->setObjectName(QStringLiteral("card_email_head"));

    auto* mailLabel = new QLabel(Translator::tr(QStringLiteral("邮箱")), this);
    // The same width is given to the code field's label below, which keeps the address and the
    // code box in line.
    mailLabel->setFixedWidth(card_email_code_body::labelWidth());
    mailLabel->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(mailLabel, ControlColors::detailsLabel());
    // Left empty until show fills it.
    m_mail = new QLabel(this);
    m_mail->setObjectName(QStringLiteral("card_email_address"));
    m_mail->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_mail, ControlColors::detailsText());
    auto* mailRow = new QHBoxLayout;
    mailRow->setContentsMargins(card_email_code_body::kInset, 0, card_email_code_body::kInset, 0);
    mailRow->setSpacing(0);
    mailRow->addWidget(mailLabel);
    mailRow->addWidget(m_mail, 1);

    MyAlertFieldOptions codeOptions;
    codeOptions.textWidth = card_email_code_body::labelWidth();
    codeOptions.fieldWidth = card_email_code_body::kCodeWidth;
    codeOptions.fieldHeight = 30;
    codeOptions.maxTextCount = 20;
    codeOptions.textColor = ControlColors::detailsLabel();
    auto* code = new MyAlertFieldPage(ControlColors::detailsBorder(), logic->codeController(),
                                      ControlColors::detailsText(), ControlColors::detailsHint(),
                                      Translator::tr(QStringLiteral("请输入验证码")),
                                      Translator::tr(QStringLiteral("验证码")), codeOptions, this);
    code->setObjectName(QStringLiteral("card_email_code"));
    // The inset, the label and the box together: 20 + 58 + 135 = 213 pixels in Chinese, 20 + 70 +
    // 135 = 225 otherwise.
    code->setFixedWidth(card_email_code_body::kInset + card_email_code_body::labelWidth() + card_email_code_body::kCodeWidth);
    m_send = new MyEmailSendCodePage([logic] { logic->sendEmailCode(); }, this);
    auto* codeRow = new QHBoxLayout;
    // No left margin here, because the field's fixed width already counts the 20-pixel inset that
    // the mail row gets from its margins.
    codeRow->setContentsMargins(0, 0, card_email_code_body::kInset, 0);
    codeRow->setSpacing(6);
    codeRow->addWidget(code);
    codeRow->addWidget(m_send);
    codeRow->addStretch(1);

    auto* submit = CardCheckRows::submitButton(this, "card_email_submit");
    connect(submit, &QPushButton::clicked, this, [logic] { logic->submit(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(head);
    column->addSpacing(16);
    column->addLayout(mailRow);
    column->addSpacing(14);
    column->addLayout(codeRow);
    // Takes the spare height, so the submit button sits at the bottom, 16 pixels above the edge.
    column->addStretch(1);
    column->addWidget(submit, 0, Qt::AlignHCenter);
}

CardEmailCodeBody::~CardEmailCodeBody() = default;

void CardEmailCodeBody::show(const CardEmailCodeState& state)
{
    m_mail->setText(state.showEmail);
    m_send->show(state.codeButtonActive(), state.sendString);
}
