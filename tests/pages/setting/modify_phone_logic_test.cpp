// The phone change form's controller against the devserver: the code sent to the account's own
// address (and only to a valid one), the checks, the mask and the stored change.
#include <gtest/gtest.h>

#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/modify_phone_logic.h"
#include "support/signed_in_user.h"
#include "support/test_support.h"
#include "utils/eventbus/settings_events.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace modify_phone_logic_test {

using ModifyPhoneLogicTest = SignedInDevServerTest;

// Drives ModifyPhoneLogic against the devserver, from the mailed code to the stored number. The
// code goes to the mail address of the stored user, so a test that needs another address saves it
// before building the controller. Confirming sends the number together with the chosen area, and
// the results are read back from the request, the database and the preferences.
TEST_F(ModifyPhoneLogicTest, MasksLongNumbersByThreeAndFourDigitsAndShortOnesByOne)
{
    struct Case {
        const char* mobile;
        const char* masked;
    };
    // Eleven digits keep the first three and the last four; the ten-digit and eight-digit numbers
    // keep only one at each end. An empty number stays empty instead of becoming bare asterisks.
    const Case cases[] = {
        {"13812345678", "138****5678"},
        {"1234567890", "1****0"},
        {"61234567", "6****7"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModifyPhoneLogic::maskMobile(QString::fromLatin1(c.mobile)), QString::fromLatin1(c.masked)) << c.mobile;
}

TEST_F(ModifyPhoneLogicTest, TheCodeButtonStaysOffWithoutAValidStoredAddress)
{
    for (const QString& mail : {QString(), QStringLiteral("not-an-address")}) {
        DBUser user = DBManager::getInstance().getUser();
        user.mail = mail;
        DBManager::getInstance().saveUserByDBUser(user);
        // Built after the save, and anew for each address, so that it starts from the changed
        // record.
        ModifyPhoneLogic logic;
        EXPECT_FALSE(logic.state().codeButtonEnabled()) << mail.toStdString();
        // Called although the button is off: the controller itself has to refuse, not just the
        // button.
        logic.sendCode();
        drainEvents();
        EXPECT_EQ(codeRequests(), 0);
    }
}

TEST_F(ModifyPhoneLogicTest, ConfirmChecksTheCodeFirstThenTheNumber)
{
    ModifyPhoneLogic logic;
    // With both inputs empty only the missing code is reported, the reverse of the e-mail form,
    // which checks its address first.
    logic.confirm(QString(), QString());
    logic.confirm(QString(), QStringLiteral("123456"));
    EXPECT_EQ(overlay.toasts, (QStringList{QStringLiteral("请输入验证码"), QStringLiteral("请输入新手机号")}));
    drainEvents();
    EXPECT_EQ(server->requestCount(QStringLiteral("ZadovodAvuVUD/users/modifyMobile")), 0);
}

TEST_F(ModifyPhoneLogicTest, TheChangeGoesWithTheMailedCodeAndIsStored)
{
    int refreshes = 0;
    QObject context;
    EventSubscription sub = subscribe<RefreshBasicInfo>(&context, [&](const RefreshBasicInfo&) { ++refreshes; });
    ModifyPhoneLogic logic;
    // The devserver files the code under this address, not under the new number, so it is kept for
    // the lookup below.
    const QString mail = logic.state().mail;
    ASSERT_TRUE(logic.state().codeButtonEnabled());
    logic.sendCode();
    // The running count also shows that the code request went through, so lastCode has a code to
    // give when confirm is called.
    ASSERT_TRUE(waitUntil([&] { return logic.state().codeButtonText == QStringLiteral("59S"); }, 3000));
    EXPECT_FALSE(logic.state().codeButtonEnabled());

    LoadCountryType hongKong;
    hongKong.countryCode = QStringLiteral("852");
    hongKong.name = QStringLiteral("中国香港");
    logic.chooseArea(hongKong);
    logic.confirm(QStringLiteral("61234567"), DevAccounts::of(*server).lastCode(mail));
    ASSERT_TRUE(waitUntil([&] { return logic.state().done; }));
    drainEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(overlay.toasts.last(), QStringLiteral("手机号修改成功"));
    const HttpRequest sent = server->lastRequest(QStringLiteral("ZadovodAvuVUD/users/modifyMobile"));
    // Looks at the raw body: the area's countryCode has to travel as the JSON string "852", not as
    // a number.
    EXPECT_TRUE(sent.body.contains("\"mobileType\":\"852\"")) << sent.body.toStdString();

    const DBUser stored = DBManager::getInstance().getUser();
    EXPECT_EQ(stored.mobile, QStringLiteral("61234567"));
    // Eight digits take the short mask, so 61234567 is stored as 6****7 beside the full number.
    EXPECT_EQ(stored.mobileNo, QStringLiteral("6****7"));
    EXPECT_EQ(stored.mobileType, QStringLiteral("852"));
    EXPECT_EQ(PrefKeys::mobile.get(), QStringLiteral("61234567"));
}

}  // namespace modify_phone_logic_test
}  // namespace
