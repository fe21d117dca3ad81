/*
 * Builds the e-mail sign-in form, which switches between a mailed code and a password without
 * being made anew as a whole. Most widgets live as long as the form; the second field and the
 * three bottom buttons are replaced when the mode changes, and the buttons also when the language
 * does. refresh() drives all of this by comparing the mode and locale last built with the current
 * ones, rebuilding what differs and then copying in state and texts. Clicks, Enter and the e-mail
 * field's focus are reported to the logic, which holds the mode and the typed values.
 */
#include "pages/login/ob_email_login_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/control_colors.h"
#include "common/controls/login_colors.h"
#include "common/open_account.h"
#include "common/text_editing_controller.h"
#include "pages/login/login_logic.h"
#include "utils/common/navigator.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/login_email_captcha_button.h"
#include "widgets/ob_click_image_top_title_btn.h"
#include "widgets/ob_login_button.h"
#include "widgets/ob_login_image_captcha.h"
#include "widgets/ob_login_text_field.h"
#include "widgets/ob_login_tick_box.h"
#include "widgets/theme_role.h"

namespace {
namespace ob_email_login_view {

// A blank widget rather than layout spacing, because a widget can later be hidden or given another
// height, as refresh() and applyLanguage() do.
QWidget* gap(QWidget* parent, int height)
{
    auto* space = new QWidget(parent);
    space->setFixedSize(1, height);
    return space;
}

}  // namespace ob_email_login_view
}  // namespace

OBEmailLoginPage::OBEmailLoginPage(LoginLogic& logic, QWidget* parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("OBEmailLoginPage"));
    auto* scroll = new QScrollArea(this);
    ListDragScroll::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    // The form is white in both themes: the column fills the viewport and, as a scroll area's widget,
    // fills itself, which the sheet does in the login's colour rather than the theme's.
    ThemeRole::setBackground(content, LoginColors::formBackground());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_title = new QLabel(content);
    m_title->setObjectName(QStringLiteral("email_form_title"));
    QFont titleFont = ControlPaint::font(this, 20);
    titleFont.setWeight(QFont::ExtraBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    ThemeRole::setText(m_title, LoginColors::title());

    OBLoginTextFieldOptions emailOptions;
    emailOptions.needDeleteIcon = true;
    m_email = new OBLoginTextField(m_logic.emailController(), QString(), false, emailOptions, content);
    m_email->setObjectName(QStringLiteral("email_field"));
    m_email->field()->installEventFilter(this);

    // Keeps the place in the column while buildSecondField() swaps the code field and the password
    // field inside it.
    m_secondSlot = new QWidget(content);
    auto* secondLayout = new QVBoxLayout(m_secondSlot);
    secondLayout->setContentsMargins(0, 0, 0, 0);

    // Enter in the check-code field, the code field and the password field signs in; in the
    // e-mail field it does nothing.
    OBLoginTextFieldOptions checkOptions;
    checkOptions.onSubmit = [this] { m_logic.emailLogin(); };
    m_check = new OBLoginTextField(m_logic.imageCaptchaController(), QString(), false, checkOptions, content);
    m_check->setObjectName(QStringLiteral("image_captcha_field"));
    m_captcha = new OBLoginImageCaptcha([this] { m_logic.changeImageCaptcha(); }, m_logic.state().imageCaptcha);
    m_check->addTrailing(m_captcha);

    m_rememberRow = new QWidget(content);
    m_rememberRow->setFixedSize(OBLoginTextField::kWidth, 48);
    m_remember = new OBLoginTickBox(m_rememberRow);
    m_remember->setObjectName(QStringLiteral("remember_account"));
    auto* rememberLayout = new QHBoxLayout(m_rememberRow);
    rememberLayout->setContentsMargins(0, 0, 0, 0);
    rememberLayout->addWidget(m_remember);
    rememberLayout->addStretch(1);
    // clicked comes from the user and not from setChecked(), so writing the state into the box in
    // refresh() does not call back into the logic.
    connect(m_remember, &QAbstractButton::clicked, this, [this](bool checked) { m_logic.rememberAccount(checked); });

    m_login = new OBLoginButton(QString(), OBLoginButton::Look::Filled, content);
    m_login->setObjectName(QStringLiteral("email_login_button"));
    connect(m_login, &QAbstractButton::clicked, this, [this] { m_logic.emailLogin(); });

    m_note = new QLabel(content);
    m_note->setObjectName(QStringLiteral("email_login_note"));
    m_note->setFont(ControlPaint::font(this, 12));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ThemeRole::setText(m_note, LoginColors::note());
    m_noteGap = ob_email_login_view::gap(content, 15);
    m_bottomGap = ob_email_login_view::gap(content, 35);

    m_bottomRow = new QWidget(content);
    auto* bottom = new QHBoxLayout(m_bottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);

    m_column->addSpacing(40);
    m_column->addWidget(m_title, 0, Qt::AlignHCenter);
    m_column->addSpacing(30);
    m_column->addWidget(m_email, 0, Qt::AlignHCenter);
    m_column->addSpacing(13);
    m_column->addWidget(m_secondSlot, 0, Qt::AlignHCenter);
    m_column->addSpacing(13);
    m_column->addWidget(m_check, 0, Qt::AlignHCenter);
    m_column->addWidget(m_rememberRow, 0, Qt::AlignHCenter);
    m_column->addWidget(m_login, 0, Qt::AlignHCenter);
    m_column->addSpacing(10);
    m_column->addWidget(m_note, 0, Qt::AlignHCenter);
    // The note shows in code mode and this gap in password mode; a hidden widget takes no room. In
    // Chinese both modes give 10 + 15 + 35 = 60 pixels between the login button and the bottom
    // row, so the row stays put on a switch. In other languages it is 10 + 40 + 15 = 65 with the
    // note and 10 + 15 + 15 = 40 without.
    m_column->addWidget(m_noteGap, 0, Qt::AlignHCenter);
    m_column->addWidget(m_bottomGap, 0, Qt::AlignHCenter);
    m_column->addWidget(m_bottomRow, 0, Qt::AlignHCenter);
    m_column->addStretch(1);
    refresh();
}

OBEmailLoginPage::~OBEmailLoginPage() = default;

void OBEmailLoginPage::focusEmail()
{
    m_email->field()->setFocus(Qt::OtherFocusReason);
}

// Has to run before anything reads m_second, which the other methods use without a null check.
// m_codeButton stays null in password mode, and chainTabOrder() tests for that.
void OBEmailLoginPage::buildSecondField()
{
    const LoginState& state = m_logic.state();
    // A new mode gets new controls, as a fresh build would: the code button of an earlier code
    // mode goes, and its count with it.
    delete m_second;
    m_second = nullptr;
    m_codeButton = nullptr;
    if (state.loginType == LoginState::kByCode) {
        OBLoginTextFieldOptions options;
        options.onSubmit = [this] { m_logic.emailLogin(); };
        m_second = new OBLoginTextField(m_logic.emailCaptchaController(), Translator::tr(QStringLiteral("请输入验证码")), false, options, m_secondSlot);
        m_second->setObjectName(QStringLiteral("email_captcha_field"));
        // The address is read from the controller when the callback runs, so it is the one typed
        // last and not the one present when the button was made.
        m_codeButton = new LoginEmailCaptchaButton(m_logic.emailController(), [this] {
            m_logic.getEmailCaptcha(m_logic.emailController()->text());
        });
        m_second->addTrailing(m_codeButton);
    } else {
        OBLoginTextFieldOptions options;
        options.isPasswordSee = state.isPasswordHidden;
        options.onPasswordSee = [this] { m_logic.passwordSee(); };
        options.onSubmit = [this] { m_logic.emailLogin(); };
        m_second = new OBLoginTextField(m_logic.passwordController(), Translator::tr(QStringLiteral("请输入登录密码")), true, options, m_secondSlot);
        m_second->setObjectName(QStringLiteral("password_field"));
    }
    m_secondSlot->layout()->addWidget(m_second);
    m_builtType = state.loginType;
}

// The buttons take their title and width when they are made, so a new mode or language replaces
// all three. On the first run the pointers are null and the deletes do nothing.
void OBEmailLoginPage::buildBottomRow()
{
    const bool byCode = m_logic.state().loginType == LoginState::kByCode;
    const bool chinese = Translator::isChinese();
    // The middle title names the mode a click leads to: code mode offers the password login, and
    // the other way round.
    const QString titles[3] = {Translator::tr(QStringLiteral("极速开户")), byCode ? Translator::tr(QStringLiteral("密码登录")) : Translator::tr(QStringLiteral("验证码登录")), Translator::tr(QStringLiteral("忘记密码"))};
    // Each title gets 73 pixels, or what it needs where a translation is longer: a title is
    // never cut short. The row widens with it.
    QFont titleFont = font();
    // The buttons below are given the same 12. Keep the two in step, or the widths are measured
    // for another text size than the one asked for.
    titleFont.setPixelSize(12);
    const QFontMetrics metrics(titleFont);
    int titleWidth = 73;
    for (const QString& title : titles)
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(title) + 4);
    const int rowWidth = chinese ? 220 : 240;
    // Three titles of 73 take 219 pixels and fit even the row of 220. If the longest text measures
    // 96, titleWidth becomes 100 and the row max(240, 3 * 100 + 10) = 310.
    m_bottomRow->setFixedWidth(titleWidth > 73 ? std::max(rowWidth, 3 * titleWidth + 10) : rowWidth);

    delete m_openAccount;
    delete m_changeLogin;
    delete m_forgetPassword;
    m_openAccount = new OBClickImageTopTitleBtn(QStringLiteral("assets/images/login_icon_open_account.png"), titles[0],
                                                5, 12, ControlColors::topTitle(), titleWidth,
                                                [] { OpenAccount::launchOpenAccount(); }, m_bottomRow);
    m_openAccount->setObjectName(QStringLiteral("openAccountBtn"));
    m_changeLogin = new OBClickImageTopTitleBtn(
        byCode ? QStringLiteral("assets/images/login_icon_password.png") : QStringLiteral("assets/images/login_icon_code.png"),
        titles[1], 5, 12, ControlColors::topTitle(), titleWidth, [this] { m_logic.changeLoginType(); }, m_bottomRow);
    m_changeLogin->setObjectName(QStringLiteral("changeLoginBtn"));
    m_forgetPassword = new OBClickImageTopTitleBtn(
        QStringLiteral("assets/images/login_icon_forget.png"), titles[2], 5, 12, ControlColors::topTitle(), titleWidth,
        [this] { Navigator::current().showDialog(QStringLiteral("forget_login_pwd"), {}, this, {}); }, m_bottomRow);
    m_forgetPassword->setObjectName(QStringLiteral("forgetPasswordBtn"));
    auto* row = static_cast<QHBoxLayout*>(m_bottomRow->layout());
    // Deleting a button also drops its item from the layout, but the two stretches stay behind.
    // takeAt() hands them over, so they are deleted here; otherwise each rebuild would leave two
    // more and push the buttons out of their even spread.
    while (row->count() > 0)
        delete row->takeAt(0);
    // Three buttons spread across the row.
    row->addWidget(m_openAccount);
    row->addStretch(1);
    row->addWidget(m_changeLogin);
    row->addStretch(1);
    row->addWidget(m_forgetPassword);
    // Lets refresh() notice a change of language, and keeps it from building the row a second time
    // right after a switch of mode.
    m_builtLocale = Translator::localeName();
}

void OBEmailLoginPage::applyLanguage()
{
    const bool chinese = Translator::isChinese();
    const bool byCode = m_logic.state().loginType == LoginState::kByCode;
    m_title->setText(byCode ? Translator::tr(QStringLiteral("验证码登录")) : Translator::tr(QStringLiteral("密码登录")));
    m_email->setHintText(byCode ? Translator::tr(QStringLiteral("请输入电子邮箱")) : Translator::tr(QStringLiteral("请输入鸥巴号或电子邮箱")));
    m_second->setHintText(byCode ? Translator::tr(QStringLiteral("请输入验证码")) : Translator::tr(QStringLiteral("请输入登录密码")));
    m_check->setHintText(Translator::tr(QStringLiteral("请输入验证码")));
    m_remember->setText(Translator::tr(QStringLiteral("记住账号")));
    m_login->setText(Translator::tr(QStringLiteral("登录")));
    m_note->setText(Translator::tr(QStringLiteral("温馨提示：新用户首次登录后自动注册")));
    // Outside Chinese the note gets 40 pixels in height so that it can wrap, and the gap below it
    // shrinks from 35 to 15 to make up for most of that.
    m_note->setFixedSize(chinese ? 220 : 240, chinese ? 15 : 40);
    m_bottomGap->setFixedHeight(chinese ? 35 : 15);
}

// Has to follow each rebuild, since newly made widgets do not take the old ones' places in the
// focus order. The tick box is in the chain in both modes; Qt passes over it while it is hidden.
void OBEmailLoginPage::chainTabOrder()
{
    QList<QWidget*> chain{m_email->field(), m_second->field()};
    if (m_codeButton)
        chain.append(m_codeButton);
    chain << m_check->field() << m_remember << m_login << m_openAccount << m_changeLogin << m_forgetPassword;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void OBEmailLoginPage::refresh()
{
    const LoginState& state = m_logic.state();
    // 0 means that nothing has been built, so the constructor's call always enters here. This
    // relies on no login type being 0. It also tells the first build from a real switch, which
    // alone may move the focus.
    if (m_builtType != state.loginType) {
        const bool switched = m_builtType != 0;
        buildSecondField();
        buildBottomRow();
        chainTabOrder();
        // After a switch of mode the e-mail field takes the keyboard (the logic's "email_focus"
        // part is folded into the whole-view update that comes with it).
        if (switched && isVisible())
            focusEmail();
    }
    const bool byCode = state.loginType == LoginState::kByCode;
    if (!byCode)
        m_second->setPasswordSee(state.isPasswordHidden);
    m_email->setError(state.isEmailError);
    m_captcha->setCode(state.imageCaptcha);
    // Only the tick box is hidden. Its row keeps its 48 pixels in both modes, so the login button
    // does not move on a switch.
    m_remember->setVisible(!byCode);
    {
        const QSignalBlocker quiet(m_remember);
        m_remember->setChecked(state.isRememberAccount);
    }
    m_login->setEnabled(state.emailLoginEnable);
    m_note->setVisible(byCode);
    m_noteGap->setVisible(!byCode);
    if (m_builtLocale != Translator::localeName()) {
        buildBottomRow();
        chainTabOrder();
    }
    applyLanguage();
}

// Watches the focus of the e-mail field's inner line edit and reports it to the logic. The event
// is then passed on, so the line edit still handles it as usual.
bool OBEmailLoginPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_email->field()) {
        if (event->type() == QEvent::FocusIn)
            m_logic.setEmailFocus(true);
        else if (event->type() == QEvent::FocusOut)
            m_logic.setEmailFocus(false);
    }
    return QWidget::eventFilter(watched, event);
}
