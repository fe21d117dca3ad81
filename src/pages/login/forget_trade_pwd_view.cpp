/*
 * Builds the dialog that resets the trade password and copies the stored address and account from
 * its ForgetTradePwdLogic into read-only boxes. The typed fields share the logic's controllers,
 * while the stored values arrive through refresh(), first empty and again after the logic's
 * deferred database read.
 */
#include "pages/login/forget_trade_pwd_view.h"

#include <QLabel>
#include <QPushButton>

#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "utils/translation/translator.h"
#include "widgets/reset_email_captcha_button.h"
#include "widgets/reset_pwd_field.h"

ForgetTradePwdPage::ForgetTradePwdPage(QWidget* parent)
    : ResetPwdDialog(QStringLiteral("修改交易密码"), QSize(360, 330), parent),
      m_logic(&m_host.logic()),
      m_mail(new TextEditingController(this))
{
    watchLogic(m_logic);
    setObjectName(QStringLiteral("forget_trade_pwd"));
    ForgetTradePwdLogic& logic = m_host.logic();
    const auto field = [this](TextEditingController* controller, const char* hint, bool hidden, const char* name) {
        auto* edit = new ResetPwdField(controller, Translator::tr(QString::fromUtf8(hint)), hidden, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    m_mailBox = addReadOnlyRow(QStringLiteral("邮箱"), QStringLiteral("reset_mail_box"));
    // The logic keeps the address as a plain string, so the button is given m_mail, a controller
    // owned by this dialog that refresh() keeps equal to it.
    m_codeButton = new ResetEmailCaptchaButton([this] {
        if (hasLogic())
            m_host.logic().getEmailCaptcha();
    }, m_mail, this);
    m_codeButton->setObjectName(QStringLiteral("reset_code_button"));
    addRow(QStringLiteral("验证码"), field(logic.codeController(), "请输入验证码", false, "reset_code"), m_codeButton);
    m_accountBox = addReadOnlyRow(QStringLiteral("账号"), QStringLiteral("reset_account_box"));
    addRow(QStringLiteral("新密码"), field(logic.passwordController(), "请输入新密码(6-20位数字或字母)", true, "reset_password"));
    addRow(QStringLiteral("确认密码"), field(logic.confirmController(), "请再次输入新密码", true, "reset_confirm"));
    connect(confirmButton(), &QPushButton::clicked, this, [this] {
        if (hasLogic())
            m_host.logic().forgetAccountPassword();
    });
    // This has to follow the building of the rows: refresh() writes to both boxes without a null
    // test.
    refresh(QString());
}

ForgetTradePwdPage::~ForgetTradePwdPage() = default;

RouteDialog* ForgetTradePwdPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new ForgetTradePwdPage(parent);
}

void ForgetTradePwdPage::removeLogic()
{
    ControllerRegistry::instance().remove(m_logic);
}

void ForgetTradePwdPage::refresh(const QString&)
{
    // The logic may already have been removed from the registry, and reading it then would follow
    // a dead reference.
    if (!hasLogic())
        return;
    const ForgetTradePwdLogic& logic = m_host.logic();
    // The box shows the display form; the button sends to the address itself.
    m_mailBox->setText(logic.mailNo());
    m_accountBox->setText(logic.account());
    // The text is set only when it differs, so a refresh for another reason, such as a theme
    // change, does not touch the controller.
    if (m_mail->text() != logic.mail())
        m_mail->setText(logic.mail());
    restyleFrame();
}
