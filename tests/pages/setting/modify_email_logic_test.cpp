// The e-mail change form's controller against the devserver: the code sent to the new address,
// the count of the code button, and the change written to the stored user row.
#include <gtest/gtest.h>

#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/modify_email_logic.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"
#include "utils/eventbus/settings_events.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace modify_email_logic_test {

// Drives ModifyEmailLogic without its form, through sendCode and then confirm, and checks the
// result in the toasts, the controller's state, the devserver and the stored user. Replies arrive
// through the event loop, so tests wait for a visible change, or drain the events before asserting
// that nothing was sent. A successful change needs the code the devserver issued for that same new
// address.
const QString kNewMail = QStringLiteral("kai.new@orbadesk.test");

using ModifyEmailLogicTest = SignedInDevServerTest;

TEST_F(ModifyEmailLogicTest, MasksTheAddressFromTheCharacterBeforeTheAtSign)
{
    struct Case {
        const char* mail;
        const char* masked;
    };
    const Case cases[] = {
        {"kai.new@orbadesk.test", "k****w@orbadesk.test"},
        {"a@b.cn", "a****a@b.cn"},
        {"ab@b.cn", "a****b@b.cn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModifyEmailLogic::maskMail(QString::fromLatin1(c.mail)), QString::fromLatin1(c.masked)) << c.mail;
}

TEST_F(ModifyEmailLogicTest, ACodeGoesOnlyToAValidNewAddressAndTheButtonCountsDown)
{
    ModifyEmailLogic logic;
    for (const QString& bad : {QString(), QStringLiteral("kai"), QStringLiteral("kai@"), QStringLiteral("@x.cn")}) {
        logic.sendCode(bad);
        EXPECT_EQ(overlay.toasts.last(), QStringLiteral("请输入正确的邮箱格式")) << bad.toStdString();
    }
    // A request that slipped out would reach the server only through the event loop, so the zero
    // below means something only after this.
    drainEvents();
    EXPECT_EQ(codeRequests(), 0);
    EXPECT_TRUE(logic.state().codeButtonEnabled());

    overlay.toasts.clear();
    logic.sendCode(kNewMail);
    ASSERT_TRUE(waitUntil([&] { return logic.state().codeButtonText == QStringLiteral("59S"); }, 3000));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("验证码已发送至您的邮箱")});
    EXPECT_FALSE(logic.state().codeButtonEnabled());
    EXPECT_FALSE(DevAccounts::of(*server).lastCode(kNewMail).isEmpty());
    // Pressed during the count: nothing is sent.
    logic.sendCode(kNewMail);
    drainEvents();
    // The one request is the accepted send; neither the four refused addresses nor the second
    // press added to it.
    EXPECT_EQ(codeRequests(), 1);
}

TEST_F(ModifyEmailLogicTest, ConfirmChecksTheAddressFirstThenTheCode)
{
    ModifyEmailLogic logic;
    // Both inputs are wrong here but only the address is reported: two calls give exactly two
    // toasts.
    logic.confirm(QStringLiteral("nope"), QString());
    logic.confirm(kNewMail, QString());
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请输入正确的邮箱格式"), QStringLiteral("请输入验证码")}));
    drainEvents();
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/users/modifyMail")), 0);
}

TEST_F(ModifyEmailLogicTest, AWrongCodeKeepsTheFormAndTheStoredAddress)
{
    const QString before = DBManager::getInstance().getUser().mail;
    ModifyEmailLogic logic;
    // No code was requested in this test, so this one cannot match a mailed code.
    logic.confirm(kNewMail, QStringLiteral("000000"));
    ASSERT_TRUE(waitUntil([&] { return !overlay.toasts.isEmpty(); }));
    EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("Wrong verification code")});
    EXPECT_FALSE(logic.state().done);
    EXPECT_EQ(DBManager::getInstance().getUser().mail, before);
}

TEST_F(ModifyEmailLogicTest, TheChangeIsStoredSoTheNextStartAndTheCardDialogsSeeIt)
{
    int refreshes = 0;
    QObject context;
    EventSubscription sub = subscribe<RefreshBasicInfo>(&context, [&](const RefreshBasicInfo&) { ++refreshes; });
    ModifyEmailLogic logic;
    logic.sendCode(kNewMail);
    // confirm needs the code the server issued, so the test waits until the server holds one for
    // this address.
    ASSERT_TRUE(waitUntil([&] { return !DevAccounts::of(*server).lastCode(kNewMail).isEmpty(); }));
    logic.confirm(kNewMail, DevAccounts::of(*server).lastCode(kNewMail));
    ASSERT_TRUE(waitUntil([&] { return logic.state().done; }));
    // Lets a second refresh event, if one was queued, arrive before the count is compared with 1.
    drainEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("邮箱修改成功"));
    // Fails only for a count still shown on an enabled button; a count on a disabled button, or no
    // count, is accepted.
    EXPECT_FALSE(logic.state().codeButtonText.endsWith(QLatin1Char('S')) && logic.state().codeButtonEnabled());

    // Read back from the database file and the preferences, as a new start reads them.
    const DBUser stored = DBManager::getInstance().getUser();
    EXPECT_EQ(stored.mail, kNewMail);
    EXPECT_EQ(stored.mailNo, QStringLiteral("k****w@orbadesk.test"));
    EXPECT_EQ(PrefKeys::email.get(), kNewMail);
    EXPECT_EQ(ModifyEmailLogic::currentMailNo(), stored.mailNo);
}

}  // namespace modify_email_logic_test
}  // namespace
