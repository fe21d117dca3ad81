/*
 * Builds the trade-account sign-in form and keeps it in step with the login logic's state. The
 * constructor makes the widgets once, binds the fields to the logic's text controllers and ends in
 * refresh(), which is called again later to copy the state in and set the texts for the current
 * language. User actions go the other way, through lambdas that call the logic. The row with the
 * tick box and the link shares out a fixed width, worked out anew with each change of text.
 */
#include "pages/login/ob_account_login_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/login_colors.h"
#include "pages/login/login_logic.h"
#include "utils/common/navigator.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/ob_login_button.h"
#include "widgets/ob_login_image_captcha.h"
#include "widgets/ob_login_text_field.h"
#include "widgets/ob_login_tick_box.h"
#include "widgets/ob_svg_image.h"

namespace {
namespace ob_account_login_view {

// The least space between the tick box's label and the "忘记密码?" link.
constexpr int kLinkGap = 4;

// Underlined grey text that acts as a link.
class TextLink final : public QAbstractButton {
public:
    // Focus comes by Tab and not by a click, so pressing the link with the mouse leaves the
    // keyboard in the field being filled in.
    explicit TextLink(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        QFont f = ControlPaint::font(this, 12);
        f.setUnderline(true);
        setFont(f);
    }
    // Measured from the text in the link's own underlined font, plus two spare pixels each way.
    // applyLanguage() relies on this to learn how much of the row the link needs.
    QSize sizeHint() const override
    {
        return QFontMetrics(font()).boundingRect(QRect(), Qt::AlignRight, text()).size() + QSize(2, 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(LoginColors::link().resolve());
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text());
        ControlPaint::focusFrame(painter, this);
    }
    // A QAbstractButton answers to Space by itself; Enter is added here so that it opens the link.
    // Returning without the base call keeps the key from travelling up to the login window, where
    // Enter submits the form.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

}  // namespace ob_account_login_view
}  // namespace

OBAccountLoginPage::OBAccountLoginPage(LoginLogic& logic, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("OBAccountLoginPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("account_form_title"));
    QFont titleFont = ControlPaint::font(this, 20);
    titleFont.setWeight(QFont::ExtraBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    ControlPaint::setTextColor(m_title, LoginColors::title().resolve());

    OBLoginTextFieldOptions accountOptions;
    // The number is only displayed, so focusFirstField() and the tab order both start at the
    // password.
    accountOptions.enable = false;
    // This hint is shown as it is, in every language.
    m_account = new OBLoginTextField(m_logic.accountController(), QStringLiteral("请输入交易账户"), false, accountOptions,
                                     this);
    m_account->setObjectName(QStringLiteral("account_field"));

    OBLoginTextFieldOptions passwordOptions;
    passwordOptions.isPasswordSee = m_logic.state().isAccountPasswordHidden;
    passwordOptions.onPasswordSee = [this] { m_logic.accountPasswordSee(); };
    // Enter in either field signs in without the automatic trade login; only the button passes
    // the tick box.
    passwordOptions.onSubmit = [this] { m_logic.accountLogin(false); };
    m_password = new OBLoginTextField(m_logic.accountPwdController(), QString(), true, passwordOptions, this);
    m_password->setObjectName(QStringLiteral("account_password_field"));

    OBLoginTextFieldOptions checkOptions;
    checkOptions.onSubmit = [this] { m_logic.accountLogin(false); };
    m_check = new OBLoginTextField(m_logic.accountCaptchaController(), QString(), false, checkOptions, this);
    m_check->setObjectName(QStringLiteral("account_captcha_field"));
    m_captcha = new OBLoginImageCaptcha([this] { m_logic.changeAccountImageCaptcha(); },
                                        m_logic.state().accountImageCaptcha);
    m_captcha->setObjectName(QStringLiteral("account_image_captcha"));
    m_check->addTrailing(m_captcha);

    m_authorizedRow = new QWidget(this);
    m_authorized = new OBLoginTickBox(m_authorizedRow);
    m_authorized->setObjectName(QStringLiteral("account_authorized"));
    m_authorizedLabel = new QLabel(m_authorizedRow);
    m_authorizedLabel->setFont(ControlPaint::font(this, 12));
    // Longer translations wrap rather than lose their end.
    m_authorizedLabel->setWordWrap(true);
    ControlPaint::setTextColor(m_authorizedLabel, LoginColors::title().resolve());
    m_forget = new ob_account_login_view::TextLink(m_authorizedRow);
    m_forget->setObjectName(QStringLiteral("forget_trade_password"));
    connect(m_forget, &QAbstractButton::clicked, this,
            [this] { Navigator::current().showDialog(QStringLiteral("forget_trade_pwd"), {}, this, {}); });
    // The 5 pixels after the tick box and kLinkGap before the link are subtracted again in
    // applyLanguage(). Change them in both places, or the widths no longer add up to the row.
    auto* row = new QHBoxLayout(m_authorizedRow);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(0);
    row->addWidget(m_authorized, 0, Qt::AlignVCenter);
    row->addSpacing(5);
    row->addWidget(m_authorizedLabel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addSpacing(ob_account_login_view::kLinkGap);
    row->addWidget(m_forget, 0, Qt::AlignVCenter);

    m_login = new OBLoginButton(QString(), OBLoginButton::Look::Filled, this);
    m_login->setObjectName(QStringLiteral("account_login_button"));
    // The tick box is read at the moment of the click, whereas Enter in a field passes false even
    // when the box is ticked.
    connect(m_login, &QAbstractButton::clicked, this, [this] { m_logic.accountLogin(m_authorized->isChecked()); });

    column->addSpacing(40);
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    column->addSpacing(30);
    column->addWidget(m_account, 0, Qt::AlignHCenter);
    column->addSpacing(13);
    column->addWidget(m_password, 0, Qt::AlignHCenter);
    column->addSpacing(13);
    column->addWidget(m_check, 0, Qt::AlignHCenter);
    column->addWidget(m_authorizedRow, 0, Qt::AlignHCenter);
    column->addSpacing(30);
    column->addWidget(m_login, 0, Qt::AlignHCenter);
    column->addStretch(1);

    setTabOrder(m_password->field(), m_check->field());
    setTabOrder(m_check->field(), m_authorized);
    setTabOrder(m_authorized, m_forget);
    setTabOrder(m_forget, m_login);
    // Last, because refresh() uses the widgets made above and fills in the texts that were left
    // empty.
    refresh();
}

OBAccountLoginPage::~OBAccountLoginPage() = default;

// refresh() does not touch the tick box, so a state change while the form is open keeps the user's
// choice. Clearing it needs this call.
void OBAccountLoginPage::resetAuthorized()
{
    m_authorized->setChecked(false);
}

bool OBAccountLoginPage::isAuthorized() const
{
    return m_authorized->isChecked();
}

void OBAccountLoginPage::focusFirstField()
{
    m_password->field()->setFocus(Qt::OtherFocusReason);
}

void OBAccountLoginPage::applyLanguage()
{
    const bool chinese = Translator::isChinese();
    m_title->setText(Translator::tr(QStringLiteral("交易账户登录")));
    m_password->setHintText(Translator::tr(QStringLiteral("请输入交易密码")));
    m_check->setHintText(Translator::tr(QStringLiteral("请输入验证码")));
    m_authorizedLabel->setText(Translator::tr(QStringLiteral("授权自动登录交易账户")));
    // One line: the English text carries a line break that would stack it in two.
    m_forget->setText(Translator::tr(QStringLiteral("忘记密码?")).simplified());
    m_forget->updateGeometry();
    const int rowWidth = chinese ? 220 : 230;
    m_authorizedRow->setFixedWidth(rowWidth);
    // The label gives up what the link needs and wraps within the rest.
    const int rest = rowWidth - m_authorized->sizeHint().width() - 5 - ob_account_login_view::kLinkGap - m_forget->sizeHint().width();
    // The link's text has to be set by now, as its size hint depends on it. With a row of 220, a
    // tick box 15 wide and a link 60 wide, the rest is 220 - 15 - 5 - 4 - 60 = 136 and the label
    // gets its full 135. A link 90 wide leaves 106, and the label wraps within that.
    m_authorizedLabel->setFixedWidth(qMin(135, rest));
    m_login->setText(Translator::tr(QStringLiteral("登录")));
}

// Carries the logic's state into the widgets. The typed texts are not copied here, since the
// fields were built on the logic's own controllers. The language is applied each time, so a change
// of it shows with the next refresh.
void OBAccountLoginPage::refresh()
{
    const LoginState& state = m_logic.state();
    m_password->setPasswordSee(state.isAccountPasswordHidden);
    m_captcha->setCode(state.accountImageCaptcha);
    m_login->setEnabled(state.accountLoginEnable);
    applyLanguage();
}
