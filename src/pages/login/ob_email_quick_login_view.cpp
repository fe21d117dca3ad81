/*
 * Builds the quick sign-in form for an e-mail address the logic already holds, so it has buttons
 * but no fields. The constructor lays out the widgets without texts and ends in refresh(), which
 * fills them in and is called again when the address or the language changes. Two buttons go to
 * the logic, to sign in or to change the address, while opening an account bypasses it.
 */
#include "pages/login/ob_email_quick_login_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/controls/login_colors.h"
#include "common/open_account.h"
#include "pages/login/login_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/ob_login_button.h"
#include "widgets/theme_role.h"

OBEmailQuickLoginPage::OBEmailQuickLoginPage(LoginLogic& logic, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("OBEmailQuickLoginPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("quick_form_title"));
    QFont titleFont = ControlPaint::font(this, 20);
    titleFont.setWeight(QFont::ExtraBold);
    m_title->setFont(titleFont);
    ThemeRole::setText(m_title, LoginColors::title());
    m_greeting = new QLabel(this);
    m_greeting->setObjectName(QStringLiteral("quick_greeting"));
    m_greeting->setFont(ControlPaint::font(this, 12));
    m_greeting->setAlignment(Qt::AlignCenter);
    ThemeRole::setText(m_greeting, LoginColors::note());

    m_login = new OBLoginButton(QString(), OBLoginButton::Look::Filled, this);
    m_login->setObjectName(QStringLiteral("quick_login_button"));
    // There is nothing typed to submit here: signing in is a request for the user's data.
    connect(m_login, &QAbstractButton::clicked, this, [this] { m_logic.getUserInfo(); });
    m_changeEmail = new OBLoginButton(QString(), OBLoginButton::Look::OutlineGrey, this);
    m_changeEmail->setObjectName(QStringLiteral("quick_change_email"));
    connect(m_changeEmail, &QAbstractButton::clicked, this, [this] { m_logic.changeEmail(); });
    m_openAccount = new OBLoginButton(QString(), OBLoginButton::Look::OutlineAmber, this);
    m_openAccount->setObjectName(QStringLiteral("quick_open_account"));
    connect(m_openAccount, &QAbstractButton::clicked, this, [] { OpenAccount::launchOpenAccount(); });

    // The layout's own spacing is 0, so these numbers are the whole gaps: 40 around the greeting
    // and 20 between the buttons.
    column->addSpacing(40);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    column->addWidget(m_greeting, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    column->addWidget(m_login, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(m_changeEmail, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(m_openAccount, 0, Qt::AlignHCenter);
    column->addStretch(1);
    refresh();
}

OBEmailQuickLoginPage::~OBEmailQuickLoginPage() = default;

// With no field to type in, the keyboard starts on the login button, where Space presses it.
void OBEmailQuickLoginPage::focusLogin()
{
    m_login->setFocus(Qt::OtherFocusReason);
}

// Sets all texts anew, so one call serves both a new address and a new language. The greeting gets
// the masked address as its argument, not the full one.
void OBEmailQuickLoginPage::refresh()
{
    m_title->setText(Translator::tr(QStringLiteral("邮箱快速登录")));
    m_greeting->setText(Translator::trArgs(QStringLiteral("尊敬的客户"), {m_logic.state().maskedEmail}));
    m_login->setText(Translator::tr(QStringLiteral("登录")));
    m_changeEmail->setText(Translator::tr(QStringLiteral("切换邮箱")));
    m_openAccount->setText(Translator::tr(QStringLiteral("极速开户")));
}
