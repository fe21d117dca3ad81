// The two password-reset dialogs as the login window opens them: real widgets over their logic
// against the devserver, opened by id through the application window.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/color/theme_utils.h"
#include "common/controller_registry.h"
#include "common/text_editing_controller.h"
#include "dev_accounts.h"
#include "pages/login/email_code_countdown.h"
#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/forget_login_pwd_view.h"
#include "pages/login/forget_trade_pwd_logic.h"
#include "pages/login/forget_trade_pwd_view.h"
#include "pages/login/login_logic.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/started_view.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/ob_tint_icon.h"
#include "widgets/reset_email_captcha_button.h"
#include "widgets/reset_pwd_field.h"

namespace {
namespace forget_pwd_view_test {

// Looks the text up in the locale in force at the time of the call, so an expected text must be
// asked for under the same locale as the dialog that shows it.
QString tr(const char* key)
{
    return Translator::tr(QString::fromUtf8(key));
}

// Swaps the base fixture's navigator for a real AppWindow, so that a dialog id goes through the
// window's own dialog handling. The toasts are still recorded in the base fixture's overlay.
class ForgetPwdView : public StartedViewTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before anything uses what the base was to create.
        StartedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        window = std::make_unique<AppWindow>();
        // Navigator gets a plain pointer while the fixture keeps ownership, which is why TearDown
        // has to install the old navigator first.
        Navigator::install(window.get());
        window->showCentred(QSize(620, 421));
        // The dialogs open above the login window and ask its controller for codes.
        ControllerRegistry::instance().put(std::make_unique<LoginLogic>());
        // Pending events run before the list is cleared, since a toast they raise would otherwise
        // break the tests that compare the whole list.
        drainEvents();
        overlay.toasts.clear();
    }

    void TearDown() override
    {
        // The base navigator goes back in before the window dies, so the installed pointer never
        // names a destroyed window. The drain then lets deferred deletions run while the base
        // fixture is still up.
        Navigator::install(&navigator);
        window.reset();
        drainEvents();
        Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        StartedViewTest::TearDown();
    }

    // Opens the dialog `id` as the login window does and returns it once it shows.
    template <class Page>
    Page* open(const QString& id)
    {
        window->showDialog(id, {}, window.get(), {});
        Page* page = nullptr;
        // The search is repeated on each poll because the page may not exist yet. A timeout is a
        // non-fatal failure and can leave a null pointer, so callers assert on the result.
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<Page*>();
            return page && page->isVisible();
        }));
        drainEvents();
        return page;
    }

    // findChild matches both the name and the type, so the right name on another kind of widget
    // also counts as missing. The default type suits the text fields, while buttons and labels
    // must be named as T.
    template <class T = ResetPwdField>
    static T* control(QWidget* page, const char* name)
    {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void clickConfirm(QWidget* page)
    {
        QTest::mouseClick(control<QPushButton>(page, "reset_pwd_confirm"), Qt::LeftButton);
    }

    // ASSERT needs a void function and leaves this helper alone. The test itself carries on, and
    // its next checks then fail on a dialog that is still open.
    static void clickClose(QWidget* page)
    {
        auto* bar = page->findChild<BaseDialogTitleBar*>();
        ASSERT_NE(bar, nullptr);
        // findChild gives back one match, so this relies on the close icon being the tint icon it
        // finds in the bar.
        auto* close = bar->findChild<OBTintIcon*>();
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    }

    // Light and English, or dark and Chinese, before a dialog is made (its texts are translated then).
    void pairing(bool lightEnglish)
    {
        // The calls below are not told which theme is wanted, so the choice has to be stored
        // before they run.
        SPUtil::instance().setInt(lightEnglish ? 1 : 2);
        ThemeUtils::applyTheme(ThemeUtils::getLocalProfileAboutThemeModel(), ThemeUtils::getLocalProfileAboutThemeData());
        if (lightEnglish)
            Translator::setLocale(QStringLiteral("en"), QStringLiteral("US"));
        else
            Translator::setLocale(QStringLiteral("zh"), QStringLiteral("CN"));
        drainEvents();
    }

    std::unique_ptr<AppWindow> window;
};

TEST_F(ForgetPwdView, LoginDialogShowsTheStoredAddressAndChecksBeforeSending)
{
    // Stored before the dialog opens, because the address field is expected to be filled from it
    // without any typing.
    PrefKeys::loginEmail.set(DevAccounts::kDemoMail);
    auto* page = open<ForgetLoginPwdPage>(ForgetLoginPwdPage::kRouteId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(360, 300));
    EXPECT_EQ(control(page, "reset_email")->text(), DevAccounts::kDemoMail);
    EXPECT_EQ(control(page, "reset_password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control(page, "reset_code")->echoMode(), QLineEdit::Normal);

    // The code and both passwords are empty here, yet the one toast is about the code, so that
    // check comes ahead of the password checks.
    clickConfirm(page);
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{tr("请输入验证码")});

    // A blank is refused as it is typed; the rest reaches the logic.
    ResetPwdField* code = control(page, "reset_code");
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("12 34"));
    EXPECT_EQ(code->text(), QStringLiteral("1234"));
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetLoginPwdLogic>()->codeController()->text(), QStringLiteral("1234"));
    // With a code present the check moves on to the passwords, which differ in the last character:
    // abc123 against abc124.
    QTest::keyClicks(control(page, "reset_password"), QStringLiteral("abc123"));
    QTest::keyClicks(control(page, "reset_confirm"), QStringLiteral("abc124"));
    overlay.toasts.clear();
    clickConfirm(page);
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{tr("两次输入的密码不一致")});
    // Both refusals were made locally, so no reset request may have reached the server.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd")), 0);
    saveScreenshot(page, QStringLiteral("forget_login_pwd_dark_zh"));
}

TEST_F(ForgetPwdView, ClosingRemovesTheControllerAndStopsTheCountdown)
{
    PrefKeys::loginEmail.set(DevAccounts::kDemoMail);
    auto* page = open<ForgetLoginPwdPage>(ForgetLoginPwdPage::kRouteId);
    ASSERT_NE(page, nullptr);
    const ForgetLoginPwdLogic* first = ControllerRegistry::instance().find<ForgetLoginPwdLogic>();
    ASSERT_NE(first, nullptr);
    // The button is deleted together with its dialog. QPointer turns null at that moment, which
    // lets the test watch for the deletion without touching freed memory.
    QPointer<ResetEmailCaptchaButton> button = control<ResetEmailCaptchaButton>(page, "reset_code_button");
    QTest::mouseClick(button, Qt::LeftButton);
    // A code held by the server proves that the click sent a real request. The countdown is read
    // only after that.
    ASSERT_TRUE(waitUntil([&] { return !DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail).isEmpty(); }));
    EXPECT_TRUE(button->countdown().isCounting());
    EXPECT_TRUE(button->countdown().isTickerActive());
    QPointer<ForgetLoginPwdPage> shown = page;

    clickClose(page);
    // The controller must be gone as soon as the click returns, with no event loop in between. The
    // widgets are deleted later, hence the wait on the next line.
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetLoginPwdLogic>(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return shown.isNull() && button.isNull(); }));

    // The next opening starts afresh: a new controller, an idle button.
    auto* again = open<ForgetLoginPwdPage>(ForgetLoginPwdPage::kRouteId);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(ControllerRegistry::instance().find<ForgetLoginPwdLogic>(), nullptr);
    auto* fresh = control<ResetEmailCaptchaButton>(again, "reset_code_button");
    EXPECT_FALSE(fresh->countdown().isCounting());
    EXPECT_EQ(fresh->countdown().caption(), tr("获取验证码"));

    // Escape closes it the same way.
    QTest::keyClick(again, Qt::Key_Escape);
    // Read straight after the key press, so here too the controller may not wait for the event
    // loop.
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetLoginPwdLogic>(), nullptr);
}

TEST_F(ForgetPwdView, TradeDialogFillsInTheStoredUserAndClosesAfterAReset)
{
    SignedInUser::storeDemo();
    const DBUser user = DBManager::getInstance().getUser();
    // The open helper is not used here because it runs the event loop, which would let the
    // database answer before the empty box could be seen.
    window->showDialog(ForgetTradePwdPage::kRouteId, {}, window.get(), {});
    auto* page = window->findChild<ForgetTradePwdPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(360, 330));
    // Empty until the database has answered, then filled without any user action.
    EXPECT_TRUE(control<QLabel>(page, "reset_mail_box")->text().isEmpty());
    drainEvents();
    // The box shows mailNo, the display form of the address, while the code further down is looked
    // up under the full address.
    EXPECT_EQ(control<QLabel>(page, "reset_mail_box")->text(), user.mailNo);
    EXPECT_EQ(control<QLabel>(page, "reset_account_box")->text(), DevAccounts::kDemoAccount);

    clickConfirm(page);
    drainEvents();
    EXPECT_EQ(overlay.toasts, QStringList{tr("请输入验证码")});

    // The code goes to the stored address, not to the display form in the box.
    QTest::mouseClick(control<ResetEmailCaptchaButton>(page, "reset_code_button"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail).isEmpty(); }));
    // The code is read from the server after the wait above, so what is typed is the one the
    // server will compare with.
    QTest::keyClicks(control(page, "reset_code"), DevAccounts::of(*server).lastCode(DevAccounts::kDemoMail));
    QTest::keyClicks(control(page, "reset_password"), QStringLiteral("Tr5551"));
    QTest::keyClicks(control(page, "reset_confirm"), QStringLiteral("Tr5551"));
    saveScreenshot(page, QStringLiteral("forget_trade_pwd_dark_zh"));

    // A successful reset closes the dialog without a further click, so the page may be deleted at
    // any time after the confirm and is watched through a QPointer.
    QPointer<ForgetTradePwdPage> shown = page;
    clickConfirm(page);
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
    EXPECT_EQ(ControllerRegistry::instance().find<ForgetTradePwdLogic>(), nullptr);
    EXPECT_TRUE(overlay.toasts.contains(tr("密码设置成功")));
    EXPECT_FALSE(window->hasModalRoute());
}

TEST_F(ForgetPwdView, BothDialogsInLightAndEnglish)
{
    SignedInUser::storeDemo();
    pairing(true);
    PrefKeys::loginEmail.set(DevAccounts::kDemoMail);
    auto* login = open<ForgetLoginPwdPage>(ForgetLoginPwdPage::kRouteId);
    ASSERT_NE(login, nullptr);
    // Compared with a literal rather than with tr, which would give the same wrong text on both
    // sides if the English entry were missing.
    EXPECT_EQ(control<QPushButton>(login, "reset_pwd_confirm")->text(), QStringLiteral("Confirm"));
    QTest::keyClicks(control(login, "reset_password"), QStringLiteral("abc123"));
    control(login, "reset_code")->setFocus();
    saveScreenshot(login, QStringLiteral("forget_login_pwd_light_en"));
    // The first dialog is closed and its events are run before the second opens, so the lookups
    // below meet one dialog.
    QTest::keyClick(login, Qt::Key_Escape);
    drainEvents();

    auto* trade = open<ForgetTradePwdPage>(ForgetTradePwdPage::kRouteId);
    ASSERT_NE(trade, nullptr);
    saveScreenshot(trade, QStringLiteral("forget_trade_pwd_light_en"));
    // A theme switch restyles a dialog that is open, once the views are asked to rebuild.
    QObject context;
    bool rebuilt = false;
    // ThemeUtils outlives this test, and the lambda writes to a local. Tying the connection to
    // context ends it when the test returns.
    QObject::connect(&ThemeUtils::instance(), &ThemeUtils::rebuildRequested, &context, [&] { rebuilt = true; });
    SPUtil::instance().setInt(2);
    ThemeUtils::changeTheme();
    // The rebuild request may arrive after changeTheme has returned, so it is waited for. The
    // drain that follows lets the open dialog take up the new colours before its palette is read.
    ASSERT_TRUE(waitUntil([&] { return rebuilt; }, 3000));
    drainEvents();
    // The boxes' text is the dark theme's light grey now.
    EXPECT_EQ(control<QLabel>(trade, "reset_mail_box")->palette().color(QPalette::WindowText), QColor(238, 238, 238));
    saveScreenshot(trade, QStringLiteral("forget_trade_pwd_dark_en"));
}

}  // namespace forget_pwd_view_test
}  // namespace
