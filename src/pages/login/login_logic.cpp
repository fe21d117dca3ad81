/*
 * Runs the sign-in flows behind the login window and keeps the LoginState that its view draws.
 * Handlers change the state or a text controller and then call update(); field watchers keep the
 * two enable flags current. An e-mail sign-in stores the user first, then goes to the main window,
 * tries the automatic trade login or shows the trade-account form. Quick login takes a similar
 * path from the stored session. Every successful path ends in goToMain(), which has to come last
 * because replacing the route removes this object.
 */
#include "pages/login/login_logic.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVariantMap>

#include "utils/common/navigator.h"
#include "common/ob_text_field_change.h"
#include "common/ob_utils.h"
#include "utils/common/overlay.h"
#include "common/text_editing_controller.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"
#include "services/api/version_api.h"
#include "services/bean/req_account_login.h"
#include "services/bean/req_email_login.h"
#include "services/bean/req_login_authorization.h"
#include "utils/common/console.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace login_logic {

// The account type used for reading the trade account in showAccountForm(), getUserInfo() and
// updateTradeAccount(); they must agree, or the form would show a different account from the one
// marked as signed in.
constexpr qint64 kLoginStockAccount = 3;

// The overlay is looked up at each call, so a late reply shows its text on the overlay that is
// current by then.
void toast(const QString& text)
{
    Overlay::current().toast(text);
}

}  // namespace login_logic
}  // namespace

LoginLogic::LoginLogic(QObject* parent)
    : BaseLogic(parent),
      m_email(new TextEditingController(this)),
      m_password(new TextEditingController(this)),
      m_emailCaptcha(new TextEditingController(this)),
      m_imageCaptcha(new TextEditingController(this)),
      m_account(new TextEditingController(this)),
      m_accountPwd(new TextEditingController(this)),
      m_accountCaptcha(new TextEditingController(this))
{
    // Each watcher speaks only for its own mode, so a field shared by both modes does not enable
    // the button of the mode that is not shown.
    OBTextFieldChange({m_email, m_password, m_imageCaptcha}, [this](bool complete) {
        if (m_state.loginType != LoginState::kByPassword)
            return;
        m_state.emailLoginEnable = complete;
        update();
    });
    OBTextFieldChange({m_email, m_emailCaptcha, m_imageCaptcha}, [this](bool complete) {
        // In password mode the mailed code is usually blank, so this watcher would report an
        // incomplete form after an edit of the shared e-mail field; returning here keeps that
        // answer from disabling a complete password form.
        if (m_state.loginType != LoginState::kByCode)
            return;
        m_state.emailLoginEnable = complete;
        update();
    });
    // The trade form has its own three fields and a single mode, so its watcher needs no mode
    // test.
    OBTextFieldChange({m_account, m_accountPwd, m_accountCaptcha}, [this](bool complete) {
        m_state.accountLoginEnable = complete;
        update();
    });
}

LoginLogic::~LoginLogic() = default;

void LoginLogic::onInit()
{
    // The version request is answered through callbacks, so the form is set up without waiting for
    // the result.
    getVersionData();
    initValue();
    // A logout event returns the window to the e-mail form with a fresh check code, whichever form
    // was shown before.
    m_streamLogout = subscribe<EventLoginOutRefresh>(this, [this](const EventLoginOutRefresh&) {
        Overlay::current().dismissTopmost();
        m_state.pageIndex = LoginState::kEmailForm;
        m_state.imageCaptcha = getImageCaptcha();
        update();
    });
}

void LoginLogic::onClose()
{
    m_streamLogout.cancel();
}

void LoginLogic::initValue()
{
    // The mode is loaded before the e-mail text is set, because the watchers of that field test
    // loginType to decide whether their result counts.
    m_state.loginType = PrefKeys::loginType.get();
    m_state.isRememberAccount = PrefKeys::rememberAccount.get();
    m_email->setText(m_state.loginType == LoginState::kByCode ? PrefKeys::loginEmail.get()
                                                               : PrefKeys::loginAccount.get());
    m_state.changeLoginBtn = m_state.loginType == LoginState::kByCode ? QStringLiteral("passwordLogin")
                                                                       : QStringLiteral("captchaLogin");
    // The quick form has no check code, so none is made for it; changeEmail() makes one if the
    // user leaves for the e-mail form.
    if (DBManager::isEmailLogin()) {
        m_state.pageIndex = LoginState::kQuickForm;
        m_state.maskedEmail = PrefKeys::loginEmailX.get();
    } else {
        m_state.imageCaptcha = getImageCaptcha();
        m_state.pageIndex = LoginState::kEmailForm;
    }
    update();
}

void LoginLogic::getVersionData()
{
    // The flags are compared as strings: hasNewVersion "1" with forceUpdate "0" opens the dialog
    // with force false, and a hasNewVersion other than "1" opens nothing. The failure handler is
    // empty, so a failed check shows no message from here.
    VersionApi::getVersionConfigure(
        this,
        [](const VersionResultData& version) {
            if (version.hasNewVersion != QLatin1String("1"))
                return;
            const QVariantMap argument{{QStringLiteral("force"), version.forceUpdate == QLatin1String("1")},
                                       {QStringLiteral("versionName"), version.versionName},
                                       {QStringLiteral("url"), version.url}};
            // The dialog stays above whatever window follows, so it answers to the application.
            Navigator::current().showDialog(kUpdateDialog, argument, QCoreApplication::instance(), {});
        },
        {});
}

QString LoginLogic::getImageCaptcha()
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QRandomGenerator* random = QRandomGenerator::global();
    QString code;
    for (int i = 0; i < 4; ++i) {
        // bounded(n) excludes n. A draw of 0 followed by 2 appends "c", and a draw of 1 followed
        // by 7 appends "7". The letters must stay lower case, because the sign-in methods lower
        // the typed text before comparing it with this code.
        if (random->bounded(2) == 0)
            code.append(letters.at(random->bounded(26)));
        else
            code.append(QChar(u'0' + random->bounded(9)));
    }
    return code;
}

void LoginLogic::changeImageCaptcha()
{
    m_state.imageCaptcha = getImageCaptcha();
    update();
}

void LoginLogic::changeAccountImageCaptcha()
{
    // The trade form's code is kept apart from the e-mail form's, so renewing one leaves the other
    // valid.
    m_state.accountImageCaptcha = getImageCaptcha();
    update();
}

void LoginLogic::applyLoginRule()
{
    // Recomputes the flag for the current mode, since the value left by the previous mode
    // describes a different second field. With an address, a password and a check code typed but
    // no mailed code, switching to code mode gives false. Texts of spaces alone count as empty.
    TextEditingController* second = m_state.loginType == LoginState::kByCode ? m_emailCaptcha : m_password;
    m_state.emailLoginEnable = !m_email->text().trimmed().isEmpty() && !second->text().trimmed().isEmpty()
                               && !m_imageCaptcha->text().trimmed().isEmpty();
}

void LoginLogic::changeLoginType()
{
    // The mode has to change first: applyLoginRule(), the choice of stored text and the watchers
    // all read loginType. A stored value that is neither of the two modes is treated like password
    // mode and switches to code mode.
    if (m_state.loginType == LoginState::kByCode) {
        m_state.loginType = LoginState::kByPassword;
        m_state.changeLoginBtn = QStringLiteral("captchaLogin");
    } else {
        m_state.loginType = LoginState::kByCode;
        m_state.changeLoginBtn = QStringLiteral("passwordLogin");
    }
    applyLoginRule();
    // The stored text of the new mode replaces what was typed; the watchers then see the new text.
    m_email->setText(m_state.loginType == LoginState::kByCode ? PrefKeys::loginEmail.get()
                                                               : PrefKeys::loginAccount.get());
    update();
    // The view moves keyboard focus to the e-mail field when this part changes.
    update(QStringLiteral("email_focus"));
}

void LoginLogic::rememberAccount(bool value)
{
    // The choice is stored at once, without waiting for a sign-in; the account texts themselves
    // are stored only in emailLoginDone().
    m_state.isRememberAccount = value;
    PrefKeys::rememberAccount.set(value);
    update();
}

void LoginLogic::passwordSee()
{
    m_state.isPasswordHidden = !m_state.isPasswordHidden;
    update();
}

void LoginLogic::accountPasswordSee()
{
    m_state.isAccountPasswordHidden = !m_state.isAccountPasswordHidden;
    update();
}

void LoginLogic::changeEmail()
{
    // A user arriving from the quick form may have no check code yet, and emailLogin() compares
    // the typed one with it, so one is made before the form appears.
    m_state.pageIndex = LoginState::kEmailForm;
    m_state.imageCaptcha = getImageCaptcha();
    update();
}

void LoginLogic::setEmailFocus(bool hasFocus)
{
    m_state.isEmailFocus = hasFocus;
    // A brand ID may be typed in password mode, so only code mode marks a text without "@".
    const QString text = m_email->text();
    // Leaving the field with "abc" in code mode marks it, while "a@b" or an empty field is not
    // marked. Returning to the field clears the mark, as hasFocus is then true.
    m_state.isEmailError = !hasFocus && m_state.loginType == LoginState::kByCode && !text.isEmpty()
                           && !text.contains(QLatin1Char('@'));
    update();
}

bool LoginLogic::isMailAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
        R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern.match(text).hasMatch();
}

void LoginLogic::getEmailCaptcha(const QString& email)
{
    // A malformed address is reported here and no mail is requested. The text comes from the
    // caller, not from m_email.
    if (!isMailAddress(email)) {
        login_logic::toast(Translator::tr(QStringLiteral("请输入正确的邮箱格式")));
        return;
    }
    CommonApi::sendEmailCaptcha(
        this, email, [](const BaseResponse&) { login_logic::toast(Translator::tr(QStringLiteral("验证码已发送至您的邮箱"))); },
        [](const BaseResponse& failure) { login_logic::toast(failure.msg); });
}

void LoginLogic::emailLogin()
{
    // The flag is tested here too, so a call made while the form is incomplete sends nothing and
    // shows no message.
    if (!m_state.emailLoginEnable)
        return;
    const QString email = m_email->text();
    // The local checks run before the request: first the address, in code mode only, then the
    // check code. Typing "AB3K" matches a generated "ab3k".
    if (m_state.loginType == LoginState::kByCode && !OBUtils::isEmail(email)) {
        login_logic::toast(Translator::tr(QStringLiteral("请输入正确的邮箱格式")));
        return;
    }
    if (m_imageCaptcha->text().toLower() != m_state.imageCaptcha) {
        login_logic::toast(Translator::tr(QStringLiteral("图形验证码错误")));
        return;
    }
    // The mailed code goes as typed, whereas the password enters the request only as its MD5
    // digest.
    const ReqEmailLogin request = m_state.loginType == LoginState::kByCode
                                      ? ReqEmailLogin::byCode(email, m_emailCaptcha->text())
                                      : ReqEmailLogin::byPasswordDigest(email, OBUtils::stringMD5(m_password->text()));
    // A refusal replaces the check code, so the user has to copy the new one before trying again;
    // the typed texts are left alone.
    LoginApi::userEmailLogin(
        this, request, [this](const RespEmailLogin& reply) { emailLoginDone(reply); },
        [this](const BaseResponse& failure) {
            m_state.imageCaptcha = getImageCaptcha();
            update();
            login_logic::toast(failure.msg);
        });
}

void LoginLogic::emailLoginDone(const RespEmailLogin& reply)
{
    DBManager& db = DBManager::getInstance();
    const qint64 saved = db.saveUser(reply);
    if (saved <= 0) {
        // The server accepted the sign-in but this computer could not keep it: without the user
        // row the next steps would read nothing, so the form stays and says so.
        Console::print(QStringLiteral("Sign-in stopped: the signed-in user could not be stored locally (result %1)")
                           .arg(saved));
        login_logic::toast(Translator::tr(QStringLiteral("登录信息保存失败")));
        return;
    }
    // Preferences are written only once the user row is stored, so a failed save leaves the
    // previous sign-in's values as they were. The mode and the masked address are read back by
    // initValue() at the next start.
    PrefKeys::loginType.set(m_state.loginType);
    PrefKeys::loginEmailX.set(reply.data.mailNo);
    // Each mode has its own remembered text: password mode gets back what was typed, which may be
    // a brand ID, and code mode gets the address from the server's reply.
    if (m_state.isRememberAccount) {
        PrefKeys::loginAccount.set(m_email->text());
        PrefKeys::loginEmail.set(reply.data.mail);
    }
    PrefKeys::emailLogin.set(true);

    // Without stock trading enabled there is no trade account to sign in to, so the main window
    // opens directly.
    if (!db.isStockEnable()) {
        goToMain();
        return;
    }
    // A user who has granted automatic trade login skips the account form.
    if (reply.data.grantLoginState == 1) {
        LoginApi::userAccountAuthLogin(
            this,
            [](const RespAccountLogin& account) {
                startSocket();
                updateTradeAccount(account);
                goToMain();
            },
            [this](const BaseResponse& failure) {
                // The e-mail form is still shown at this point, so it is that form's check code
                // that is renewed. The user row and preferences saved above stay in place.
                m_state.imageCaptcha = getImageCaptcha();
                update();
                login_logic::toast(failure.msg);
            });
        return;
    }
    showAccountForm();
}

void LoginLogic::showAccountForm()
{
    // Reached after an e-mail sign-in and from quick login. The stored account number is filled
    // in, leaving the password and the new check code to be typed.
    m_state.pageIndex = LoginState::kAccountForm;
    m_state.accountImageCaptcha = getImageCaptcha();
    m_account->setText(DBManager::getInstance().getTradeAccount(login_logic::kLoginStockAccount).accountNo);
    update();
}

void LoginLogic::accountLogin(bool isAuthorized)
{
    if (!m_state.accountLoginEnable)
        return;
    if (m_accountCaptcha->text().toLower() != m_state.accountImageCaptcha) {
        login_logic::toast(Translator::tr(QStringLiteral("图形验证码错误")));
        return;
    }
    const ReqAccountLogin request = ReqAccountLogin::withDigest(m_account->text(), OBUtils::stringMD5(m_accountPwd->text()));
    // isAuthorized is captured by value, so the reply acts on the tick box as it was at the press.
    // The password is still needed by loginAuthorization(), which therefore runs before the route
    // is replaced.
    LoginApi::userAccountLogin(
        this, request,
        [this, isAuthorized](const RespAccountLogin& reply) {
            startSocket();
            updateTradeAccount(reply);
            if (isAuthorized)
                loginAuthorization();
            // Last: replacing the route removes this controller.
            goToMain();
        },
        [this](const BaseResponse& failure) {
            m_state.accountImageCaptcha = getImageCaptcha();
            update();
            login_logic::toast(failure.msg);
        });
}

void LoginLogic::loginAuthorization()
{
    // The digest is taken now, while the password field still exists; the reply handlers capture
    // nothing from this object because they may run after it is gone.
    const ReqLoginAuthorization request = ReqLoginAuthorization::withDigest(OBUtils::stringMD5(m_accountPwd->text()));
    // The reply comes after the login window has gone: its context is the application, and its
    // toast shows over the main window.
    SettingApi::loginAuthorization(
        QCoreApplication::instance(), request,
        [](const BaseResponse&) {
            // The user is read again when the reply arrives and only the grant flag is changed, so
            // the other stored values are written back as they are at that time.
            DBManager& db = DBManager::getInstance();
            DBUser user = db.getUser();
            user.grantLoginState = 1;
            if (db.saveUserByDBUser(user) <= 0)
                Console::print(QStringLiteral("The granted automatic trade login could not be stored locally"));
        },
        [](const BaseResponse& failure) { login_logic::toast(failure.msg); });
}

void LoginLogic::getUserInfo()
{
    // True while an earlier main window did not end through its close button, or one of this
    // run is open: the stored session is not trusted then.
    if (PrefKeys::isRunning.get()) {
        m_state.imageCaptcha = getImageCaptcha();
        m_state.pageIndex = LoginState::kEmailForm;
        update();
        return;
    }
    LoginApi::getUserInfo(
        this,
        [this](const RespEmailLogin& reply) {
            DBManager& db = DBManager::getInstance();
            // Unlike emailLoginDone(), a failed save is only logged here and the quick login goes
            // on.
            if (db.saveUser(reply) <= 0)
                Console::print(QStringLiteral("Quick login: the user could not be stored locally"));
            const DBUserTradeAccount account = db.getTradeAccount(login_logic::kLoginStockAccount);
            // The stored trade account decides the next step: status 2 asks for the trade sign-in,
            // status 1 starts the socket and opens the main window, and another value, such as 0,
            // opens it without the socket.
            if (account.status == 2) {
                showAccountForm();
                return;
            }
            update();
            if (account.status == 1)
                startSocket();
            goToMain();
        },
        [](const BaseResponse& failure) { login_logic::toast(failure.msg); }, true);
}

void LoginLogic::updateTradeAccount(const RespAccountLogin& reply)
{
    DBManager& db = DBManager::getInstance();
    // The stored account is read first and only the fields below are replaced, so the rest,
    // including the account number shown by showAccountForm(), is kept. Status 1 is the value
    // getUserInfo() tests before it starts the socket.
    DBUserTradeAccount account = db.getTradeAccount(login_logic::kLoginStockAccount);
    account.status = 1;
    account.statusStr = QStringLiteral("已登录");
    account.accountCate = reply.data.accountCate;
    account.followNo = reply.data.followNo;
    account.applyId = reply.data.applyId;
    account.expireDate = reply.data.expireDate;
    account.expireRemind = reply.data.expireRemind;
    if (db.saveTradeAccount(account) <= 0)
        Console::print(QStringLiteral("The signed-in trade account could not be stored locally"));
}

// This helper and its two neighbours are static, so reply handlers can call them without capturing
// this.
void LoginLogic::startSocket()
{
    SocketManager::getInstance().connect();
}

void LoginLogic::goToMain()
{
    Navigator& navigator = Navigator::current();
    // When "/main" is already current nothing is replaced, so a repeated call does not open it a
    // second time.
    if (navigator.currentRoute() != QLatin1String("/main"))
        navigator.replaceRoute(QStringLiteral("/main"));
}
