/*
 * Builds the dialog that resets a forgotten login password and wires its widgets to a
 * ForgetLoginPwdLogic, which holds the typed texts and does the checking and sending. Each input
 * is a ResetPwdField given one of the logic's text controllers, so the button handlers pass no
 * values along. Both handlers just forward the press, and only while hasLogic() holds.
 */
#include "pages/login/forget_login_pwd_view.h"

#include <QPushButton>

#include "common/controller_registry.h"
#include "utils/translation/translator.h"
#include "widgets/reset_email_captcha_button.h"
#include "widgets/reset_pwd_field.h"

// m_host is declared before m_logic and members are initialised in declaration order, so the host
// is already constructed when the logic's address is taken here; swapping the two declarations
// would break this.
ForgetLoginPwdPage::ForgetLoginPwdPage(QWidget* parent)
    : ResetPwdDialog(QStringLiteral("重置登录密码"), QSize(360, 300), parent), m_logic(&m_host.logic())
{
    watchLogic(m_logic);
    setObjectName(QStringLiteral("forget_login_pwd"));
    ForgetLoginPwdLogic& logic = m_host.logic();
    const auto field = [this](TextEditingController* controller, const char* hint, bool hidden, const char* name) {
        auto* edit = new ResetPwdField(controller, Translator::tr(QString::fromUtf8(hint)), hidden, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    ResetPwdField* email = field(logic.emailController(), "请输入电子邮箱", false, "reset_email");
    ResetPwdField* code = field(logic.codeController(), "请输入验证码", false, "reset_code");
    // The button receives the address controller rather than a text, so it can work with what the
    // field holds at the press.
    m_codeButton = new ResetEmailCaptchaButton([this] {
        if (hasLogic())
            m_host.logic().getEmailCaptcha();
    }, logic.emailController(), this);
    m_codeButton->setObjectName(QStringLiteral("reset_code_button"));
    addRow(QStringLiteral("邮箱"), email);
    addRow(QStringLiteral("验证码"), code, m_codeButton);
    addRow(QStringLiteral("新密码"), field(logic.passwordController(), "请输入新密码(6-20位数字或字母)", true, "reset_password"));
    addRow(QStringLiteral("确认密码"), field(logic.confirmController(), "请再次输入新密码", true, "reset_confirm"));
    connect(confirmButton(), &QPushButton::clicked, this, [this] {
        if (hasLogic())
            m_host.logic().forgetPassword();
    });
    restyleFrame();
}

ForgetLoginPwdPage::~ForgetLoginPwdPage() = default;

RouteDialog* ForgetLoginPwdPage::fromRoute(const QVariant&, QWidget* parent)
{
    return new ForgetLoginPwdPage(parent);
}

void ForgetLoginPwdPage::removeLogic()
{
    ControllerRegistry::instance().remove(m_logic);
}

void ForgetLoginPwdPage::refresh(const QString& part)
{
    // The fields follow their controllers themselves; only the theme is left to redraw.
    if (part.isEmpty())
        restyleFrame();
}
