// The login window over real logic against the devserver, offscreen: which form each page index
// shows, the trade tick box, the e-mail form's two modes, the keyboard, a sign-in typed key by
// key, and every form in both themes and both languages: light in both, shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/controls/login_colors.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "pages/login/login_view.h"
#include "pages/login/ob_account_login_view.h"
#include "pages/login/ob_email_login_view.h"
#include "pages/login/ob_email_quick_login_view.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/started_view.h"
#include "support/test_support.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translator.h"
#include "widgets/login_email_captcha_button.h"
#include "widgets/ob_login_image_captcha.h"
#include "widgets/ob_login_text_field.h"
#include "widgets/theme_role.h"

namespace {
namespace login_view_test {

// Drives a LoginPage with synthetic keys and clicks, then compares its widgets with the state of
// the LoginLogic behind it. The fixture owns the page, so open() has to run before child(),
// edit(), expectLight() or demoToAccountForm(), which all go through it. Logic state changes first
// and the widgets follow by events, hence the pattern of waitUntil on the state, then drainEvents,
// then a look at the form. Stored preferences are set before open(), because they decide which
// form the page starts on. The navigator, platform and overlay of the base fixture record routes,
// dialogs, opened addresses and toasts for the tests to read.
class LoginWindow : public StartedViewTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so that whatever it starts already finds this value.
        universeSize = 60;
        StartedViewTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lines below would go on to use a server that may not be there.
        if (HasFatalFailure())
            return;
        // The expected texts are Chinese literals, so the language is fixed here rather than taken
        // from the machine or from the test before.
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        navigator.current = QStringLiteral("/login");
        server->clearRequests();
    }
    void TearDown() override
    {
        // A test may have put a real window in the navigator's place.
        Navigator::install(&navigator);
        // The page is a member of this class and would otherwise live until the fixture's
        // destructor, after the base TearDown. It goes first, and the drain lets its last queued
        // events run while the server and the recorders still exist.
        page.reset();
        drainEvents();
        SocketManager::getInstance().resetForTest();
        // The locale is static, so a test that ended in English would hand it on to the next one.
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    LoginPage* open()
    {
        // The new page is built before the assignment destroys an old one, so two pages would
        // exist side by side for a moment. Tests that open a second time call page.reset() and
        // drainEvents() first. The pointer returned is borrowed; the fixture keeps ownership.
        page = std::make_unique<LoginPage>();
        page->show();
        // EXPECT rather than ASSERT, since gtest's fatal checks can only stand in functions that
        // return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // Keyboard focus needs the active window, which offscreen windows only get when asked.
        QApplication::setActiveWindow(page.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        drainEvents();
        return page.get();
    }

    template <class T = QWidget>
    T* child(const char* name) const
    {
        // A missing name is reported as a failure but does not end the test. Where a widget is
        // meant to be absent, call findChild directly, as the mode test does for the password
        // field.
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The name belongs to the OBLoginTextField around the input; keys, focus and placeholder are
    // those of the QLineEdit inside it, which this returns.
    QLineEdit* edit(const char* fieldName) const { return child<OBLoginTextField>(fieldName)->field(); }

    static void switchTo(bool light, bool english)
    {
        // 1 stands for light and 2 for dark. The number is stored before the theme is applied
        // because the two getters take no argument: the choice can reach them only through the
        // store.
        SPUtil::instance().setInt(light ? 1 : 2);
        ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(),
                               ThemeUtils::getLocalProfileAboutThemeData());
        if (english)
            Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
        else
            Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        // Forms already on screen learn of the new language from this event, and the drain lets
        // them change their texts before the caller looks. With no page open the call simply
        // prepares the next one.
        publish(EventLanguage{});
        drainEvents();
    }

    // The window is light in both themes without a palette of its own: the form shown lies on the
    // login's white ground, every label reads in the login's colours (the theme's text would be
    // white on white in the dark theme), and no widget without marks holds a palette; the marked
    // ones take theirs from the theme's one sheet.
    void expectLight(const QString& when) const
    {
        QWidget* form = page->currentForm();
        ASSERT_NE(form, nullptr) << when.toStdString();
        // The page is grabbed, cut to the form's rectangle, instead of the form by itself: a
        // ground painted by a parent behind the form then counts, while the title bar and the rest
        // of the window do not sway the most painted colour.
        const QImage shown = page->grab(QRect(form->mapTo(page.get(), QPoint()), form->size())).toImage();
        EXPECT_EQ(QColor(mostPaintedRgb(shown)).rgb(), LoginColors::formBackground().resolve().rgb()) << when.toStdString() << ": the ground";
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        // findChildren leaves out the widget it is called on, so the page is added by hand.
        widgets << page.get();
        for (const QWidget* w : widgets) {
            if (!w->property(ThemeRole::marksProperty).isValid()) {
                // Qt sets this attribute when a widget is given a palette rather than inheriting
                // one, so a local palette is found even if its colours happen to be right.
                EXPECT_FALSE(w->testAttribute(Qt::WA_SetPalette))
                    << when.toStdString() << ": " << w->metaObject()->className() << " " << w->objectName().toStdString() << " holds a palette";
            }
        }
        const QRgb inks[] = {LoginColors::title().resolve().rgb(), LoginColors::note().resolve().rgb()};
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            // A label of the other mode may be present but hidden, and an empty one draws nothing,
            // so neither has an ink to judge.
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // The foreground role names the palette entry the label draws its text with, which
            // need not be WindowText. rgb() drops the alpha on both sides of the comparison.
            const QRgb ink = label->palette().color(label->foregroundRole()).rgb();
            EXPECT_NE(std::find(std::begin(inks), std::end(inks), ink), std::end(inks))
                << when.toStdString() << ": \"" << label->text().toStdString() << "\" reads in " << QColor(ink).name().toStdString();
        }
    }

    // Signs the demo user in by password through the logic, up to the trade-account form.
    void demoToAccountForm()
    {
        LoginLogic& logic = page->logic();
        // changeLoginType() toggles, so it is called only from the other mode; calling it
        // regardless would leave password mode when already there.
        if (logic.state().loginType != LoginState::kByPassword)
            logic.changeLoginType();
        logic.emailController()->setText(DevAccounts::kDemoMail);
        logic.passwordController()->setText(DevAccounts::kDemoPassword);
        logic.imageCaptchaController()->setText(logic.state().imageCaptcha);
        logic.emailLogin();
        // A timeout here returns from this helper, not from the test. Callers that cannot go on
        // without the trade form wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([&] { return logic.state().pageIndex == LoginState::kAccountForm; }));
        drainEvents();
    }

    // Null until open() and again after page.reset(). References to its logic and pointers to its
    // widgets end with it.
    std::unique_ptr<LoginPage> page;
};

TEST_F(LoginWindow, EachPageIndexShowsItsForm)
{
    // 0 shows no form, 1 the e-mail form and 2 the trade form; other numbers fall through to the
    // quick login, which 99 and -1 check from both ends.
    const std::pair<int, LoginPage::Form> cases[] = {
        {0, LoginPage::Form::None},  {1, LoginPage::Form::Email}, {2, LoginPage::Form::Account},
        {3, LoginPage::Form::Quick}, {4, LoginPage::Form::Quick}, {99, LoginPage::Form::Quick},
        {-1, LoginPage::Form::Quick},
    };
    for (const auto& [index, form] : cases)
        EXPECT_EQ(LoginPage::formFor(index), form) << index;

    // A new machine opens on the e-mail form; the stored session opens on the quick login.
    open();
    EXPECT_EQ(page->size(), QSize(620, 421));
    EXPECT_EQ(page->minimumSize(), QSize(620, 421));
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailLoginPage"));
    demoToAccountForm();
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBAccountLoginPage"));
    EXPECT_EQ(edit("account_field")->text(), DevAccounts::kDemoAccount);
    // The account number comes from the sign-in and is shown for reading, so the field must be
    // filled and locked.
    EXPECT_FALSE(edit("account_field")->isEnabled());
    page.reset();
    drainEvents();

    // Both values are stored while no page exists, because the page picks its first form from them
    // as it opens.
    PrefKeys::emailLogin.set(true);
    PrefKeys::loginEmailX.set(QStringLiteral("de***@orbadesk.test"));
    open();
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailQuickLoginPage"));
    EXPECT_EQ(child<QLabel>("quick_greeting")->text(), QStringLiteral("尊敬的de***@orbadesk.test客户, 欢迎您!"));
    // "切换邮箱" leads to the e-mail form with a check code.
    QTest::mouseClick(child("quick_change_email"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailLoginPage"));
    // The picture has to show the very code the logic compares against, or a user typing what they
    // see would be refused.
    EXPECT_EQ(child<OBLoginImageCaptcha>("login_image_captcha")->code(), page->logic().state().imageCaptcha);
}

TEST_F(LoginWindow, TheTradeTickBoxIsClearEachTimeTheFormShows)
{
    open();
    demoToAccountForm();
    // This pointer is used again after the logout, so the test relies on the page keeping one
    // trade form and clearing its box, not building a new form.
    auto* tick = child<QAbstractButton>("account_authorized");
    EXPECT_FALSE(tick->isChecked());
    QTest::mouseClick(tick, Qt::LeftButton);
    EXPECT_TRUE(tick->isChecked());
    EXPECT_TRUE(static_cast<OBAccountLoginPage*>(page->currentForm())->isAuthorized());

    // A logout brings the e-mail form back; the next sign-in shows the trade form with a clear box.
    publish(EventLoginOutRefresh{});
    // The logout is handled through events, so the page index is awaited before the form is looked
    // at.
    ASSERT_TRUE(waitUntil([&] { return page->logic().state().pageIndex == LoginState::kEmailForm; }));
    drainEvents();
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailLoginPage"));
    demoToAccountForm();
    EXPECT_FALSE(tick->isChecked());

    // "忘记密码?" opens the trade-password dialog; the window stays.
    QTest::mouseClick(child("forget_trade_password"), Qt::LeftButton);
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("forget_trade_pwd"));
}

TEST_F(LoginWindow, TheEmailFormFollowsItsModeAndLanguage)
{
    open();
    ASSERT_EQ(page->logic().state().loginType, LoginState::kByCode);
    EXPECT_EQ(child<QLabel>("email_form_title")->text(), QStringLiteral("验证码登录"));
    EXPECT_EQ(edit("email_field")->placeholderText(), QStringLiteral("请输入电子邮箱"));
    // The two modes differ in which widgets exist, not just in which are visible: the code button
    // belongs to code mode and the password field to password mode. The remember box and the note,
    // by contrast, stay and are hidden.
    EXPECT_NE(page->findChild<LoginEmailCaptchaButton*>(), nullptr);
    EXPECT_EQ(page->findChild<OBLoginTextField*>(QStringLiteral("password_field")), nullptr);
    EXPECT_FALSE(child<QAbstractButton>("remember_account")->isVisible());
    auto* note = child<QLabel>("email_login_note");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->size(), QSize(220, 15));
    EXPECT_EQ(child("openAccountBtn")->parentWidget()->width(), 220);
    // A code-mode address without "@" shows the error line once the field loses the focus.
    auto* emailField = child<OBLoginTextField>("email_field");
    QTest::keyClicks(emailField->field(), QStringLiteral("demo"));
    QTest::keyClick(emailField->field(), Qt::Key_Tab);
    drainEvents();
    EXPECT_EQ(emailField->underlineColor(), LoginColors::underlineError().resolve());
    // The e-mail controller serves both modes, so the "demo" typed above is cleared before the
    // switch.
    page->logic().emailController()->setText(QString());

    QTest::mouseClick(child("changeLoginBtn"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(child<QLabel>("email_form_title")->text(), QStringLiteral("密码登录"));
    EXPECT_EQ(edit("email_field")->placeholderText(), QStringLiteral("请输入鸥巴号或电子邮箱"));
    EXPECT_EQ(page->findChild<LoginEmailCaptchaButton*>(), nullptr);
    EXPECT_EQ(edit("password_field")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QAbstractButton>("remember_account")->isVisible());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(child<QAbstractButton>("changeLoginBtn")->text(), QStringLiteral("验证码登录"));
    // The switch puts the keyboard focus into the e-mail field.
    EXPECT_TRUE(edit("email_field")->hasFocus());
    // The eye shows the password; the remember box is stored.
    QTest::mouseClick(child<OBLoginTextField>("password_field")->findChild<QWidget*>(QStringLiteral("login_field_eye_closed")),
                      Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(edit("password_field")->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(child("remember_account"), Qt::LeftButton);
    EXPECT_TRUE(PrefKeys::rememberAccount.get());

    switchTo(false, true);
    EXPECT_EQ(child<QLabel>("email_form_title")->text(), QStringLiteral("Password Login"));
    // At least 240 wide; longer English titles widen the row rather than lose their ends.
    EXPECT_GE(child("openAccountBtn")->parentWidget()->width(), 240);
    for (const char* name : {"openAccountBtn", "changeLoginBtn", "forgetPasswordBtn"}) {
        auto* button = child<QAbstractButton>(name);
        // The width needed is measured with the button's own font set to 12 pixels, so the check
        // holds for whatever font the machine supplies.
        QFont title = button->font();
        title.setPixelSize(12);
        EXPECT_GE(button->width(), QFontMetrics(title).horizontalAdvance(button->text())) << name;
    }
    QTest::mouseClick(child("changeLoginBtn"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(note->size(), QSize(240, 40));
    EXPECT_EQ(child<QLabel>("email_form_title")->text(), QStringLiteral("Code Login"));

    // The check-code box draws a new code when clicked.
    const QString before = page->logic().state().imageCaptcha;
    // A fresh draw can give the same code by chance, so up to five clicks are allowed, stopping at
    // the first that changes it.
    for (int i = 0; i < 5 && page->logic().state().imageCaptcha == before; ++i)
        QTest::mouseClick(child("login_image_captcha"), Qt::LeftButton);
    drainEvents();
    EXPECT_NE(page->logic().state().imageCaptcha, before);
    EXPECT_EQ(child<OBLoginImageCaptcha>("login_image_captcha")->code(), page->logic().state().imageCaptcha);

    // The bottom row: the browser opens the account page, the forgotten password its dialog.
    QTest::mouseClick(child("openAccountBtn"), Qt::LeftButton);
    EXPECT_EQ(platform.opened, QStringList{QStringLiteral("https://open.orbadesk.test/#/")});
    QTest::mouseClick(child("forgetPasswordBtn"), Qt::LeftButton);
    ASSERT_EQ(navigator.dialogs.size(), 1);
    EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("forget_login_pwd"));
}

TEST_F(LoginWindow, KeysAndClicksSignTheDemoUserIn)
{
    open();
    QTest::mouseClick(child("changeLoginBtn"), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(page->logic().state().loginType, LoginState::kByPassword);
    QLineEdit* email = edit("email_field");
    ASSERT_TRUE(email->hasFocus());

    // Tab goes through the fields in reading order; white space never gets in.
    QTest::keyClicks(email, QStringLiteral(" demo@orbadesk.test "));
    // From here keys go to whichever widget holds the focus, not to a field by name, so a wrong
    // Tab order cannot pass unnoticed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit("password_field"));
    QTest::keyClicks(QApplication::focusWidget(), DevAccounts::kDemoPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit("image_captcha_field"));
    // Escape closes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(page->isVisible());
    // The check code shown, typed in capitals; Enter submits the e-mail form.
    QTest::keyClicks(QApplication::focusWidget(), page->logic().state().imageCaptcha.toUpper());
    // The address was typed with a space at each end and must arrive without them.
    EXPECT_EQ(page->logic().emailController()->text(), DevAccounts::kDemoMail);
    drainEvents();
    EXPECT_TRUE(child<QAbstractButton>("email_login_button")->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->logic().state().pageIndex == LoginState::kAccountForm; }));
    drainEvents();

    // The trade form: password, Tab, the check code, then the login button by the mouse.
    ASSERT_EQ(QApplication::focusWidget(), edit("account_password_field"));
    // No click is needed first: the trade form takes the focus into its password field when it
    // appears.
    QTest::keyClicks(QApplication::focusWidget(), DevAccounts::kDemoTradePassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit("account_captcha_field"));
    QTest::keyClicks(QApplication::focusWidget(), page->logic().state().accountImageCaptcha);
    drainEvents();
    auto* login = child<QAbstractButton>("account_login_button");
    ASSERT_TRUE(login->isEnabled());
    QTest::mouseClick(login, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == QStringLiteral("/main"); }));
    // The main route has to replace the login, not lie on top of it.
    EXPECT_EQ(navigator.routes.last(), QStringLiteral("replace:/main"));
    EXPECT_TRUE(overlay.toasts.isEmpty()) << overlay.toasts.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginWindow, EnterSignsInOnlyFromTheFieldsThatSaySo)
{
    open();
    LoginLogic& logic = page->logic();
    // A check code that cannot match: a sign-in that runs is refused at once, with this toast.
    const QString refused = Translator::tr(QStringLiteral("图形验证码错误"));
    struct Case {
        int loginType;  // the e-mail form's mode; -1 for the trade-account form
        const char* field;
        bool signsIn;
    };
    // The order matters: the trade rows come last because reaching them signs in and leaves the
    // e-mail form. Rows of one mode stand together, so the mode is toggled only between groups.
    const Case cases[] = {
        {LoginState::kByPassword, "email_field", false},
        {LoginState::kByPassword, "password_field", true},
        {LoginState::kByPassword, "image_captcha_field", true},
        {LoginState::kByCode, "email_field", false},
        {LoginState::kByCode, "email_captcha_field", true},
        {LoginState::kByCode, "image_captcha_field", true},
        {-1, "account_password_field", true},
        {-1, "account_captcha_field", true},
    };
    for (const Case& c : cases) {
        if (c.loginType < 0 && logic.state().pageIndex != LoginState::kAccountForm) {
            ASSERT_NO_FATAL_FAILURE(demoToAccountForm());
        }
        if (c.loginType >= 0 && logic.state().loginType != c.loginType) {
            logic.changeLoginType();
            drainEvents();
        }
        if (c.loginType < 0) {
            logic.accountPwdController()->setText(DevAccounts::kDemoTradePassword);
            // One character more than the right code can never match it. The code is read afresh
            // in each round, in case a refusal has drawn a new one.
            logic.accountCaptchaController()->setText(logic.state().accountImageCaptcha + QLatin1Char('x'));
        } else {
            logic.emailController()->setText(DevAccounts::kDemoMail);
            logic.passwordController()->setText(DevAccounts::kDemoPassword);
            // Every field is filled, so an empty one cannot be what stops Enter. This mail code
            // was never sent; the toast expected shows that the picture code is refused before it
            // matters.
            logic.emailCaptchaController()->setText(QStringLiteral("123456"));
            logic.imageCaptchaController()->setText(logic.state().imageCaptcha + QLatin1Char('x'));
        }
        drainEvents();
        // Cleared right before the key, so that the list holds what Enter caused. One exact entry
        // is expected, which also catches a form submitted twice.
        overlay.toasts.clear();
        QTest::keyClick(edit(c.field), Qt::Key_Return);
        drainEvents();
        EXPECT_EQ(overlay.toasts, c.signsIn ? QStringList{refused} : QStringList()) << c.field;
    }

    // The quick-login form opens with its login button holding the keyboard: Enter, where the
    // keyboard sends it, signs in (with an earlier window still marked running that leads to the
    // e-mail form at once). Both keys do, a mouse click as well.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // This ends the page that the logic reference above belongs to; nothing below may use it.
        page.reset();
        drainEvents();
        PrefKeys::emailLogin.set(true);
        PrefKeys::loginEmailX.set(QStringLiteral("de***@orbadesk.test"));
        PrefKeys::isRunning.set(true);
        open();
        ASSERT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailQuickLoginPage"));
        EXPECT_EQ(QApplication::focusWidget(), child("quick_login_button"));
        QTest::keyClick(QApplication::focusWidget(), enter);
        drainEvents();
        EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailLoginPage")) << enter;
    }
    // The masked address and the running mark still stand from the loop; the running mark is what
    // makes the click lead to the e-mail form at once.
    PrefKeys::emailLogin.set(true);
    page.reset();
    drainEvents();
    open();
    ASSERT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailQuickLoginPage"));
    QTest::mouseClick(child("quick_login_button"), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(page->currentForm()->objectName(), QStringLiteral("OBEmailLoginPage"));
}

TEST_F(LoginWindow, TheCodeButtonMailsACodeThatSignsIn)
{
    open();
    ASSERT_EQ(page->logic().state().loginType, LoginState::kByCode);
    auto* codeButton = page->findChild<LoginEmailCaptchaButton*>();
    ASSERT_NE(codeButton, nullptr);
    QTest::keyClicks(edit("email_field"), DevAccounts::kDemoMail);
    QTest::mouseClick(codeButton, Qt::LeftButton);
    // Checked without waiting: the countdown starts with the click, not with the server's reply,
    // which the toast below announces.
    EXPECT_EQ(codeButton->text(), QStringLiteral("60s"));
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts.first(), QStringLiteral("验证码已发送至您的邮箱"));
    const QString mailed = DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail);
    ASSERT_FALSE(mailed.isEmpty());

    QTest::keyClicks(edit("email_captcha_field"), mailed);
    QTest::keyClicks(edit("image_captcha_field"), page->logic().state().imageCaptcha);
    drainEvents();
    QTest::mouseClick(child("email_login_button"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->logic().state().pageIndex == LoginState::kAccountForm; }));
    // The one toast is that of the mailed code; the sign-in itself must add none.
    EXPECT_EQ(overlay.toasts.size(), 1) << overlay.toasts.join(QLatin1Char('|')).toStdString();
}

TEST_F(LoginWindow, TheTitleBarClosesTheWindowAndLeavesIsRunningAlone)
{
    PrefKeys::isRunning.set(true);
    open();
    auto* close = child<QAbstractButton>("login_close");
    EXPECT_EQ(close->parentWidget()->geometry().top(), 0);
    EXPECT_EQ(close->parentWidget()->width(), page->width());
    // A double click on the drag area maximises and restores.
    QWidget* dragArea = child("login_window_buttons");
    // QTest clicks the centre of a widget unless told otherwise, so a point near the left end is
    // named.
    QTest::mouseDClick(dragArea, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(waitUntil([&] { return page->isMaximized(); }, 2000));
    QTest::mouseDClick(dragArea, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(waitUntil([&] { return !page->isMaximized(); }, 2000));

    QTest::mouseClick(close, Qt::LeftButton);
    drainEvents();
    // The page is hidden but must not delete itself on closing, since the fixture owns it and
    // still asks it here.
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(PrefKeys::isRunning.get());
}

TEST_F(LoginWindow, TheRealWindowHandsOverToTheMainWindow)
{
    AppWindow window;
    Navigator::install(&window);
    window.pushRoute(QStringLiteral("/login"));
    window.showCentred(QSize(620, 420));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    drainEvents();
    // 420 was asked for; the result is 421, the minimum height the page has in the first test.
    EXPECT_EQ(window.size(), QSize(620, 421));
    auto* login = qobject_cast<LoginPage*>(window.currentPage());
    ASSERT_NE(login, nullptr);
    LoginLogic& logic = login->logic();
    // The login page belongs to the window here and the fixture's page stays null, so child() and
    // edit() cannot be used.
    auto field = [&](const char* name) {
        return login->findChild<OBLoginTextField*>(QString::fromLatin1(name))->field();
    };

    QTest::mouseClick(login->findChild<QWidget*>(QStringLiteral("changeLoginBtn")), Qt::LeftButton);
    drainEvents();
    QTest::keyClicks(field("email_field"), DevAccounts::kDemoMail);
    QTest::keyClicks(field("password_field"), DevAccounts::kDemoPassword);
    QTest::keyClicks(field("image_captcha_field"), logic.state().imageCaptcha);
    QTest::keyClick(field("image_captcha_field"), Qt::Key_Enter);
    ASSERT_TRUE(waitUntil([&] { return logic.state().pageIndex == LoginState::kAccountForm; }));
    drainEvents();
    QTest::keyClicks(field("account_password_field"), DevAccounts::kDemoTradePassword);
    QTest::keyClicks(field("account_captcha_field"), logic.state().accountImageCaptcha);
    QTest::keyClick(field("account_captcha_field"), Qt::Key_Return);
    // The route change takes the login page away, and its logic with it, so this wait reads the
    // window alone.
    ASSERT_TRUE(waitUntil([&] { return window.currentRoute() == QStringLiteral("/main"); }, 10000));
    drainEvents();
    EXPECT_EQ(window.currentPage()->objectName(), QStringLiteral("MainPage"));
    EXPECT_EQ(ControllerRegistry::instance().find<LoginLogic>(), nullptr);
}

TEST_F(LoginWindow, EveryFormIsLightInBothThemesAndLanguages)
{
    open();
    for (const bool light : {false, true}) {
        // Dark goes with Chinese and light with English: two rounds show both themes and both
        // languages without running all four pairs.
        const bool english = light;
        switchTo(light, english);
        const QString suffix = light ? QStringLiteral("_light_en") : QStringLiteral("_dark_zh");
        // The first round ends in password mode, so the second has to switch back before its
        // code-mode shot.
        if (page->logic().state().loginType != LoginState::kByCode)
            page->logic().changeLoginType();
        drainEvents();
        expectLight(QStringLiteral("login_email_code") + suffix);
        EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("login_email_code") + suffix));
        page->logic().changeLoginType();
        drainEvents();
        expectLight(QStringLiteral("login_email_password") + suffix);
        EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("login_email_password") + suffix));
    }
    switchTo(false, false);
    demoToAccountForm();
    expectLight(QStringLiteral("login_account_dark_zh"));
    EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("login_account_dark_zh")));
    // The trade form stays open while theme and language change, so this checks restyling in
    // place. The quick form below is opened after each switch instead.
    switchTo(true, true);
    expectLight(QStringLiteral("login_account_light_en"));
    EXPECT_TRUE(saveScreenshot(page.get(), QStringLiteral("login_account_light_en")));
    page.reset();
    drainEvents();

    PrefKeys::emailLogin.set(true);
    PrefKeys::loginEmailX.set(QStringLiteral("de***@orbadesk.test"));
    for (const bool light : {false, true}) {
        switchTo(light, light);
        open();
        const QString name = light ? QStringLiteral("login_quick_light_en") : QStringLiteral("login_quick_dark_zh");
        expectLight(name);
        EXPECT_TRUE(saveScreenshot(page.get(), name));
        page.reset();
        drainEvents();
    }
}

}  // namespace login_view_test
}  // namespace
