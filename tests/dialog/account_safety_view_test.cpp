// The settings' account-safety tab and its dialogs, offscreen over the window with the signed-in
// demo user against the devserver, as the main window opens them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>

#include "common/open_account.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "dialog/setting/account_safety_view.h"
#include "dialog/setting/authorize_trade_view.h"
#include "dialog/setting/modify_pwd_view.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/setting_window_fixture.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"

namespace {
namespace account_safety_view_test {

// Starts from a stored demo user whose trade account has status 1, the state in which the tab
// shows its switches. The tests reach widgets by object name, click them and wait wherever the
// outcome depends on an answer from the server.
class AccountSafetyViewTest : public SettingWindowTest {
protected:
    void beforeWindow() override
    {
        // The switch starts off here (the demo user has it on).
        DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->algorithmState = 2;
        // The user is stored before the status is set, because setTradeStatus() edits the trade
        // account of the stored user.
        SignedInUser::storeDemo();
        setTradeStatus(1);
    }

    // Status 1 leads to the switches, 2 to the placeholder for logging in to the trade account and
    // 0 to the one for opening an account.
    static void setTradeStatus(qint64 status)
    {
        SignedInUser::editTradeAccount([status](DBUserTradeAccount& account) { account.status = status; });
    }
    // Searches the whole tree below the parent and gives null unless both the type and the object
    // name match, so a renamed widget has to be renamed here too.
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }
    // The dialog of type T on screen; a closed one may wait for its deletion.
    template <class T>
    T* shown() const
    {
        for (T* dialog : window->findChildren<T*>())
            if (dialog->isVisible())
                return dialog;
        // Null means that no such dialog is visible; the tests assert on that before they touch
        // the result.
        return nullptr;
    }
    SettingDialog* openSafety()
    {
        SettingDialog* dialog = openSetting();
        tapTab(dialog, 1);
        return dialog;
    }
    // What the tab shows: the switches' view or one of the placeholders.
    static QString shownView(SettingDialog* dialog)
    {
        // A missing page, a layout of another kind or an empty stack gives an empty string, so the
        // caller's comparison fails with a message instead of crashing.
        auto* page = dialog->findChild<AccountSafetyPage*>();
        auto* stack = page ? qobject_cast<QStackedLayout*>(page->layout()) : nullptr;
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    static bool isOn(SettingDialog* dialog, const char* name)
    {
        // The state is read from the dynamic property "on". A property that was never set also
        // reads as false, so a test that sees false first gains from seeing it turn true later.
        return child<QPushButton>(dialog, name)->property("on").toBool();
    }
};

TEST_F(AccountSafetyViewTest, TheAlgorithmSwitchFlipsAndKeepsItsStateAcrossTabs)
{
    SettingDialog* dialog = openSafety();
    EXPECT_EQ(shownView(dialog), QStringLiteral("account_safety_view"));
    EXPECT_EQ(child<QLineEdit>(dialog, "safety_trade_pwd_box")->text(), QStringLiteral("********"));
    EXPECT_EQ(child<QLineEdit>(dialog, "safety_trade_pwd_box")->size(), QSize(220, 26));
    EXPECT_EQ(child<QPushButton>(dialog, "safety_algo_switch")->size(), QSize(38, 23));
    EXPECT_FALSE(isOn(dialog, "safety_algo_switch"));
    EXPECT_FALSE(isOn(dialog, "safety_grant_switch"));
    saveScreenshot(dialog->box(), QStringLiteral("setting_safety_dark_zh"));

    child<QPushButton>(dialog, "safety_algo_switch")->click();
    // The click returns before the switch has to have flipped, hence the wait. It is an ASSERT
    // because the toast, the stored state and the tab change below make sense only once the switch
    // is on.
    ASSERT_TRUE(waitUntil([&] { return isOn(dialog, "safety_algo_switch"); }));
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("算法交易已开启！"));
    // The stored user has to follow the switch: 1 stands for on, where beforeWindow() put 2 for
    // off on the server.
    EXPECT_EQ(DBManager::getInstance().getUser().algorithmState, 1);

    // Away and back within the same opening: the switch is as it was left.
    tapTab(dialog, 0);
    tapTab(dialog, 1);
    EXPECT_TRUE(isOn(dialog, "safety_algo_switch"));

    // The language changes while the dialog is open, so these checks cover widgets that already
    // exist and must take on new texts.
    useLightEnglish();
    EXPECT_EQ(child<QPushButton>(dialog, "safety_login_pwd_modify")->text(), QStringLiteral("Edit"));
    QStringList shown;
    for (const QLabel* label : dialog->findChild<AccountSafetyPage*>()->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(QStringLiteral("Auto login to trading account")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Login Password")));
    saveScreenshot(dialog->box(), QStringLiteral("setting_safety_light_en"));
}

TEST_F(AccountSafetyViewTest, TheGrantDialogGrantsWithTheTradePasswordAndTheSwitchShowsIt)
{
    SettingDialog* dialog = openSafety();
    child<QPushButton>(dialog, "safety_grant_switch")->click();
    drainEvents();
    // Held in a QPointer because a closed dialog may be deleted at any later turn of the event
    // loop; the pointer then becomes null instead of dangling.
    QPointer<AuthorizeTradePage> grant = shown<AuthorizeTradePage>();
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->size(), QSize(360, 220));
    auto* password = child<QLineEdit>(grant, "authorize_password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->width(), 220);
    // Typed key by key, so the field's handling of keystrokes takes part, which setText() would
    // bypass. The space in the middle must not reach the text.
    QTest::keyClicks(password, QStringLiteral("13 5790"));
    EXPECT_EQ(password->text(), DevAccounts::kDemoTradePassword);
    saveScreenshot(grant, QStringLiteral("setting_authorize_dark_zh"));

    // Closed by its icon: no change, and the next opening starts empty.
    child<QAbstractButton>(grant, "dialog_close")->click();
    ASSERT_TRUE(waitUntil([&] { return !grant || !grant->isVisible(); }));
    EXPECT_FALSE(isOn(dialog, "safety_grant_switch"));
    child<QPushButton>(dialog, "safety_grant_switch")->click();
    drainEvents();
    grant = shown<AuthorizeTradePage>();
    ASSERT_NE(grant, nullptr);
    EXPECT_TRUE(child<QLineEdit>(grant, "authorize_password")->text().isEmpty());

    child<QLineEdit>(grant, "authorize_password")->setText(DevAccounts::kDemoTradePassword);
    child<QPushButton>(grant, "authorize_confirm")->click();
    ASSERT_TRUE(waitUntil([&] { return !grant || !grant->isVisible(); }));
    // The dialog's closing and the switch's change are waited for separately, so the test does not
    // depend on which comes first.
    ASSERT_TRUE(waitUntil([&] { return isOn(dialog, "safety_grant_switch"); }));
    EXPECT_EQ(DBManager::getInstance().getUser().grantLoginState, 1);
    EXPECT_TRUE(dialog->isVisible());

    useLightEnglish();
    // The switch is on by now, and a click on it has to bring up the dialog again, as turning the
    // grant off asks for the password too.
    child<QPushButton>(dialog, "safety_grant_switch")->click();
    drainEvents();
    grant = shown<AuthorizeTradePage>();
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(child<QPushButton>(grant, "authorize_confirm")->text(), QStringLiteral("Confirm Authorization Change"));
    // The longer English label is shown whole; the input gives way.
    for (const QLabel* label : grant->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Trading Password")) {
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
    // QRect::right() is the last column inside the box, so in a dialog 360 wide it may be 352 at
    // most, which leaves at least 7 free columns beside it.
    EXPECT_LE(child<QLineEdit>(grant, "authorize_password")->geometry().right(), grant->width() - 8);
    saveScreenshot(grant, QStringLiteral("setting_authorize_light_en"));
}

TEST_F(AccountSafetyViewTest, AChangedLoginPasswordClosesTheSettingsAndShowsTheLogin)
{
    // The settings are held in a QPointer as well, since a successful change closes them and may
    // delete them before the checks at the end.
    QPointer<SettingDialog> dialog = openSafety();
    child<QPushButton>(dialog, "safety_login_pwd_modify")->click();
    drainEvents();
    QPointer<ModifyPwdPage> change = shown<ModifyPwdPage>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->objectName(), QStringLiteral("modify_login_pwd_dialog"));
    EXPECT_EQ(change->size(), QSize(360, 300));
    EXPECT_EQ(child<QLineEdit>(change, "modify_pwd_new")->size(), QSize(230, 28));
    saveScreenshot(change, QStringLiteral("setting_login_pwd_dark_zh"));

    // Confirm is pressed three times: with empty fields, with a repeat that differs in its last
    // digit, and with matching input. The first two toasts are checked without a wait, so these
    // refusals must come within the click itself.
    child<QPushButton>(change, "modify_pwd_confirm")->click();
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请输入旧密码"));
    child<QLineEdit>(change, "modify_pwd_old")->setText(DevAccounts::kDemoPassword);
    child<QLineEdit>(change, "modify_pwd_new")->setText(QStringLiteral("Fresh#2027"));
    child<QLineEdit>(change, "modify_pwd_repeat")->setText(QStringLiteral("Fresh#2028"));
    child<QPushButton>(change, "modify_pwd_confirm")->click();
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("两次输入的密码不一致"));
    child<QLineEdit>(change, "modify_pwd_repeat")->setText(QStringLiteral("Fresh#2027"));
    child<QPushButton>(change, "modify_pwd_confirm")->click();

    // Reaching the login route is the last visible step of the change, so it gets a time limit of
    // its own and the remaining checks follow it.
    ASSERT_TRUE(waitUntil([&] { return window->currentRoute() == QStringLiteral("/login"); }, 5000));
    EXPECT_TRUE(!change || !change->isVisible());
    EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    // Exactly one logout request is expected; a second one would mean that two of the closing
    // paths both sign the user out.
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/user/loginOut")), 1);
    // Searched in the whole list rather than taken as the last toast, as others may follow it on
    // the way to the login.
    EXPECT_TRUE(overlay.toasts.contains(QStringLiteral("登录密码修改成功")));
}

TEST_F(AccountSafetyViewTest, TheTradePasswordDialogInEnglish)
{
    SettingDialog* dialog = openSafety();
    useLightEnglish();
    child<QPushButton>(dialog, "safety_trade_pwd_modify")->click();
    drainEvents();
    QPointer<ModifyPwdPage> change = shown<ModifyPwdPage>();
    ASSERT_NE(change, nullptr);
    // Both password changes use the same page type, so the object name is what tells the trade
    // dialog from the login one.
    EXPECT_EQ(change->objectName(), QStringLiteral("modify_trade_pwd_dialog"));
    EXPECT_EQ(child<QLineEdit>(change, "modify_pwd_new")->placeholderText(),
              QStringLiteral("New password(6-20 digits/letters)"));
    saveScreenshot(change, QStringLiteral("setting_trade_pwd_light_en"));

    // A click into the dialog over the settings is its own: neither closes.
    QTest::mouseClick(child<QLineEdit>(change, "modify_pwd_old"), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(change->isVisible());
    EXPECT_TRUE(dialog->isVisible());

    // Closed by its icon: still signed in, and the next opening starts empty.
    child<QLineEdit>(change, "modify_pwd_old")->setText(QStringLiteral("typed"));
    child<QAbstractButton>(change, "dialog_close")->click();
    ASSERT_TRUE(waitUntil([&] { return !change || !change->isVisible(); }));
    EXPECT_TRUE(dialog->isVisible());
    child<QPushButton>(dialog, "safety_trade_pwd_modify")->click();
    drainEvents();
    change = shown<ModifyPwdPage>();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(child<QLineEdit>(change, "modify_pwd_old")->text().isEmpty());
}

TEST_F(AccountSafetyViewTest, WithoutATradeLoginTheTabShowsAPlaceholder)
{
    // The view name serves twice: as the object name of the stack's current widget and as the
    // prefix of its children, for example UnopenAccountPage_text and UnopenAccountPage_button.
    struct Case {
        qint64 status;
        const char* view;
        const char* text;
        const char* screenshot;
    };
    const Case cases[] = {
        {2, "UnLoginAccountPage", "登录交易账户后查看详情", "setting_safety_unlogin"},
        {0, "UnopenAccountPage", "你当前未开通交易账户", "setting_safety_unopen"},
    };
    // Chinese has to come first, because the switch to light English is not undone between rounds.
    for (const bool english : {false, true}) {
        if (english)
            useLightEnglish();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.view);
            // Set before the dialog opens, so that the new opening finds the changed status.
            setTradeStatus(c.status);
            QPointer<SettingDialog> dialog = openSafety();
            EXPECT_EQ(shownView(dialog), QString::fromLatin1(c.view));
            const QString name = QString::fromLatin1(c.view);
            // Shown as written in every language.
            EXPECT_EQ(dialog->findChild<QLabel*>(name + QStringLiteral("_text"))->text(), QString::fromUtf8(c.text));
            saveScreenshot(dialog->box(), QString::fromLatin1(c.screenshot) + (english ? QStringLiteral("_light_en")
                                                                                       : QStringLiteral("_dark_zh")));
            ConsoleCapture console;
            // The list of opened addresses keeps growing over the rounds, so the count is compared
            // with its value before the click: the account case takes it from 0 to 1 in Chinese
            // and from 1 to 2 in English.
            const qsizetype opened = platform.opened.size();
            dialog->findChild<QPushButton*>(name + QStringLiteral("_button"))->click();
            drainEvents();
            // With status 2 the button writes a console line and opens nothing; with status 0 it
            // hands the account opening address to the platform.
            if (c.status == 2) {
                EXPECT_TRUE(console.lines().contains(QStringLiteral("登录交易账户")));
                EXPECT_EQ(platform.opened.size(), opened);
            } else {
                ASSERT_EQ(platform.opened.size(), opened + 1);
                EXPECT_EQ(platform.opened.last(), OpenAccount::openAccountUrl());
            }
            EXPECT_TRUE(dialog->isVisible());
            // The button leaves the settings open, so they are closed here to let the next case
            // start from a new opening with its own status.
            dialog->reject();
            drainEvents();
        }
    }
}

}  // namespace account_safety_view_test
}  // namespace
