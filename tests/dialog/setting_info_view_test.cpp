// The settings' basic-information and version tabs and the e-mail change dialog, offscreen over
// the window with the signed-in demo user, as the main window opens them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "dev_accounts.h"
#include "dev_server.h"
#include "dialog/setting/modify_email_view.h"
#include "dialog/setting/modify_phone_view.h"
#include "dialog/setting/setting_dialog.h"
#include "dialog/setting/setting_headline_view.h"
#include "dialog/setting_window_fixture.h"
#include "pages/main/main_logic.h"
#include "router/app_window.h"
#include "pages/setting/modify_phone_logic.h"
#include "services/api/version_api.h"
#include "support/screenshot.h"
#include "support/signed_in_user.h"

namespace {
namespace setting_info_view_test {

// Follows the account data shown in the settings from the stored user to the screen and back. The
// demo user is stored before the window is built, the basic tab shows its masked contacts, and the
// e-mail and phone dialogs change them with a code taken from the devserver's accounts. After a
// confirmed change the dialog closes, and the tab behind it must show the new masked value. The
// version tab is tested the same way, by changing the version record the devserver answers from.
const QString kNewMail = QStringLiteral("kai.new@orbadesk.test");

class SettingInfoViewTest : public SettingWindowTest {
protected:
    // The user has to be stored before the window starts, as the window and the tabs are to find
    // it already signed in.
    void beforeWindow() override { SignedInUser::storeDemo(); }

    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        // Searches the whole tree below parent and gives null when no widget has both the name and
        // the type; callers that use the result directly rely on its being there.
        return parent->findChild<T*>(QString::fromLatin1(name));
    }
    // The dialog of type T on screen; a closed one may wait for its deletion.
    template <class T>
    T* shown() const
    {
        // Skips hidden dialogs, so after a close and a reopening the new dialog is found even
        // while the old one still exists.
        for (T* dialog : window->findChildren<T*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Goes through the button on the basic tab, so that tab must be the one showing. The result is
    // null when no e-mail dialog became visible.
    ModifyEmailPage* openEmailChange(SettingDialog* dialog)
    {
        child<QPushButton>(dialog, "basic_mail_modify")->click();
        drainEvents();
        return shown<ModifyEmailPage>();
    }
};

TEST_F(SettingInfoViewTest, TheBasicTabShowsTheAccountAndTheMaskedContactsInBothLooks)
{
    SettingDialog* dialog = openSetting();
    ASSERT_NE(dialog, nullptr);
    // The expected texts come from the stored user, so the test compares the tab with its source
    // and not with a second copy of the values.
    const DBUser user = DBManager::getInstance().getUser();
    EXPECT_EQ(child<QLabel>(dialog, "basic_name")->text(), user.realName);
    EXPECT_EQ(child<QLabel>(dialog, "basic_gender")->property("man").toBool(), user.male == QStringLiteral("1"));
    const QString ids = child<QLabel>(dialog, "basic_ids")->text();
    EXPECT_TRUE(ids.contains(QStringLiteral("鸥巴号: "))) << ids.toStdString();
    // One label carries both numbers, so each is looked for inside the text and their order is
    // left open.
    EXPECT_TRUE(ids.contains(QString::number(DevAccounts::kDemoUserId)));
    EXPECT_TRUE(ids.contains(QStringLiteral("80012345")));
    EXPECT_EQ(child<QLineEdit>(dialog, "basic_phone_box")->text(), user.mobileNo);
    EXPECT_EQ(child<QLineEdit>(dialog, "basic_mail_box")->text(), user.mailNo);
    EXPECT_EQ(child<QPushButton>(dialog, "basic_logout")->size(), QSize(150, 26));
    saveScreenshot(dialog->box(), QStringLiteral("setting_basic_info_dark_zh"));
    tapTab(dialog, 3);
    EXPECT_EQ(child<QLabel>(dialog, "version_text")->text(), QStringLiteral("版本：") + VersionApi::getVersion());
    saveScreenshot(dialog->box(), QStringLiteral("setting_version_dark_zh"));

    useLightEnglish();
    // The tab is not tapped again: the page already showing must take the new language by itself.
    // The basic tab further down is opened after the switch instead.
    EXPECT_EQ(child<QLabel>(dialog, "version_text")->text(), QStringLiteral("Version：") + VersionApi::getVersion());
    EXPECT_EQ(child<QPushButton>(dialog, "version_check")->text(), QStringLiteral("Check for Updates"));
    saveScreenshot(dialog->box(), QStringLiteral("setting_version_light_en"));
    tapTab(dialog, 0);
    EXPECT_EQ(child<QPushButton>(dialog, "basic_logout")->text(), QStringLiteral("Log Out"));
    EXPECT_TRUE(child<QLabel>(dialog, "basic_ids")->text().contains(QStringLiteral("Orba ID: ")));
    saveScreenshot(dialog->box(), QStringLiteral("setting_basic_info_light_en"));
}

TEST_F(SettingInfoViewTest, TheVersionCheckOpensTheForcedUpdateDialog)
{
    // A reference into the devserver's own record, so what is written through it below changes the
    // answer to the next check.
    DevAccounts::Version& v = DevAccounts::of(*server).version();
    SettingDialog* dialog = openSetting();
    tapTab(dialog, 3);
    child<QPushButton>(dialog, "version_check")->click();
    // The record is still untouched, so the first check must report that the version is up to
    // date.
    ASSERT_TRUE(waitUntil([&] { return overlay.toasts.contains(QStringLiteral("已是最新版本")); }));

    v.hasNewVersion = QStringLiteral("1");
    v.forceUpdate = QStringLiteral("1");
    child<QPushButton>(dialog, "version_check")->click();
    QWidget* update = nullptr;
    // The assignment inside the condition is intended: each poll stores what it found and succeeds
    // once that is not null.
    ASSERT_TRUE(waitUntil([&] { return (update = window->findChild<QWidget*>(QStringLiteral("update_front_dialog"))); }));
    // The forced form offers only the update.
    EXPECT_NE(update->findChild<QWidget*>(QStringLiteral("update_now")), nullptr);
    EXPECT_EQ(update->findChild<QWidget*>(QStringLiteral("update_later")), nullptr);
    EXPECT_EQ(update->findChild<QWidget*>(QStringLiteral("update_close")), nullptr);
}

TEST_F(SettingInfoViewTest, TheEmailChangeCountsItsCodeAndShowsTheNewAddressOnTheTab)
{
    SettingDialog* dialog = openSetting();
    QPointer<ModifyEmailPage> change = openEmailChange(dialog);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->size(), QSize(360, 300));
    auto* send = child<QPushButton>(change, "modify_email_send");
    EXPECT_EQ(send->text(), QStringLiteral("获取验证码"));
    EXPECT_EQ(child<QLineEdit>(change, "modify_email_old")->text(), DBManager::getInstance().getUser().mailNo);
    saveScreenshot(change, QStringLiteral("setting_modify_email_dark_zh"));

    // Typed key by key so that the field's input rules apply to each character: the space is
    // dropped and "kai new" becomes "kainew".
    QTest::keyClicks(child<QLineEdit>(change, "modify_email_new"), QStringLiteral("kai new"));
    EXPECT_EQ(child<QLineEdit>(change, "modify_email_new")->text(), QStringLiteral("kainew"));
    send->click();
    // "kainew" has no @ and is no address. The toast is expected at once, without waiting for any
    // answer.
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请输入正确的邮箱格式"));

    child<QLineEdit>(change, "modify_email_new")->setText(kNewMail);
    send->click();
    // The countdown shows once the code has been requested; while it runs the button is disabled,
    // so no second code can be asked for.
    ASSERT_TRUE(waitUntil([&] { return send->text() == QStringLiteral("59S"); }, 3000));
    EXPECT_FALSE(send->isEnabled());

    // Closed during the count and opened again: the button is usable at once.
    child<QAbstractButton>(change, "dialog_close")->click();
    ASSERT_TRUE(waitUntil([&] { return !change || !change->isVisible(); }));
    // The same pointer now follows the new dialog, which must start with an empty field and
    // without the old countdown.
    change = openEmailChange(dialog);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(child<QPushButton>(change, "modify_email_send")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(change, "modify_email_new")->text(), QString());

    child<QLineEdit>(change, "modify_email_new")->setText(kNewMail);
    // The code was sent to this address from the dialog closed before; it must still be accepted
    // in the new one.
    child<QLineEdit>(change, "modify_email_code")->setText(DevAccounts::of(*server).lastCode(kNewMail));
    child<QPushButton>(change, "modify_email_confirm")->click();
    ASSERT_TRUE(waitUntil([&] { return !change || !change->isVisible(); }));
    // The tab is waited for separately, since the dialog may close before the box is refreshed.
    // The mask keeps the first and last character before the @ and puts four stars between them,
    // however many are hidden: kai.new has five there and still gives k****w.
    ASSERT_TRUE(waitUntil([&] {
        return child<QLineEdit>(dialog, "basic_mail_box")->text() == QStringLiteral("k****w@orbadesk.test");
    }));
    // The store keeps the full address in mail, while the tab shows the masked form.
    EXPECT_EQ(DBManager::getInstance().getUser().mail, kNewMail);

    useLightEnglish();
    change = openEmailChange(dialog);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(child<QPushButton>(change, "modify_email_confirm")->text(), QStringLiteral("Confirm"));
    saveScreenshot(change, QStringLiteral("setting_modify_email_light_en"));
}

TEST_F(SettingInfoViewTest, ThePhoneChangePicksAnAreaAndShowsTheNewNumberOnTheTab)
{
    SettingDialog* dialog = openSetting();
    child<QPushButton>(dialog, "basic_phone_modify")->click();
    drainEvents();
    QPointer<ModifyPhonePage> change = shown<ModifyPhonePage>();
    ASSERT_NE(change, nullptr);
    // The code for a phone change is sent to the user's e-mail address, so this address is the key
    // for finding it below.
    const QString mail = change->logic().state().mail;
    auto* area = child<QPushButton>(change, "modify_phone_area");
    EXPECT_TRUE(area->text().startsWith(QStringLiteral("(+86) 中国")));
    EXPECT_TRUE(child<QPushButton>(change, "modify_phone_send")->isEnabled());
    // The field takes digits and drops the rest: of "6a1 23" the letter and the space go, leaving
    // 6123.
    QTest::keyClicks(child<QLineEdit>(change, "modify_phone_new"), QStringLiteral("6a1 23"));
    EXPECT_EQ(child<QLineEdit>(change, "modify_phone_new")->text(), QStringLiteral("6123"));
    saveScreenshot(change, QStringLiteral("setting_modify_phone_dark_zh"));

    const QList<LoadCountryType> countries = ModifyPhoneLogic::countries();
    ASSERT_GE(countries.size(), 2);
    area->click();
    drainEvents();
    // The list may belong to the main window or to the dialog's own window, so both are searched.
    auto* picker = window->findChild<QListWidget*>(QStringLiteral("modify_phone_picker"));
    if (!picker)
        picker = change->window()->findChild<QListWidget*>(QStringLiteral("modify_phone_picker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->count(), countries.size());
    // A row has no space between code and name, as in (+86)中国, while the button puts one there, as
    // in (+86) 中国.
    EXPECT_EQ(picker->item(1)->text(), QStringLiteral("(+%1)%2").arg(countries.at(1).countryCode, countries.at(1).name));
    // The signal is emitted directly, so the row need not be scrolled into view or hit by a mouse
    // position.
    Q_EMIT picker->itemClicked(picker->item(1));
    drainEvents();
    EXPECT_TRUE(area->text().startsWith(QStringLiteral("(+%1) %2").arg(countries.at(1).countryCode, countries.at(1).name)));

    child<QPushButton>(change, "modify_phone_send")->click();
    // The code arrives with the server's handling of the request, so it is waited for before it is
    // read into the field.
    ASSERT_TRUE(waitUntil([&] { return !DevAccounts::of(*server).lastCode(mail).isEmpty(); }));
    // setText replaces the 6123 typed earlier, so the field holds just this number.
    child<QLineEdit>(change, "modify_phone_new")->setText(QStringLiteral("13812345678"));
    child<QLineEdit>(change, "modify_phone_code")->setText(DevAccounts::of(*server).lastCode(mail));
    child<QPushButton>(change, "modify_phone_confirm")->click();
    ASSERT_TRUE(waitUntil([&] { return !change || !change->isVisible(); }));
    // The mask keeps the first three and the last four digits: 13812345678 becomes 138****5678.
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>(dialog, "basic_phone_box")->text() == QStringLiteral("138****5678"); }));

    useLightEnglish();
    child<QPushButton>(dialog, "basic_phone_modify")->click();
    drainEvents();
    change = shown<ModifyPhonePage>();
    ASSERT_NE(change, nullptr);
    // A newly opened dialog begins at +86 again and does not keep the row picked in the one
    // before.
    EXPECT_TRUE(change->findChild<QPushButton*>(QStringLiteral("modify_phone_area"))->text().startsWith(QStringLiteral("(+86) China")));
    saveScreenshot(change, QStringLiteral("setting_modify_phone_light_en"));
}

}  // namespace setting_info_view_test
}  // namespace
