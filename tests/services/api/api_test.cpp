/*
 * Exercises the version, notice, account-setting and sign-out calls against the devserver,
 * checking what the callbacks receive as well as what the server recorded or stored. The fixture
 * signs in with a login request and saves the user before a test begins. A test then sends a call,
 * waits until its callback has filled an optional or a flag, and only then compares. Server state
 * is changed through DevAccounts, and failures are staged with injected faults or replaced routes.
 * One plain test covers reply parsing and defaults without a server.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "services/api/login_api.h"
#include "services/api/message_api.h"
#include "services/api/setting_api.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"
#include "support/test_support.h"
#include "utils/common/json_reader.h"
#include "utils/database/db_manager.h"

namespace {
namespace api_test {

// Fixture whose session comes from the login call itself, so a broken login stops these tests
// before their bodies run: googletest skips the body after a fatal failure in SetUp().
class SettingsApiTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        std::optional<RespEmailLogin> ok;
        // The login request is given the MD5 digest of the password, not the password.
        LoginApi::userEmailLogin(&context, ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail, OBUtils::stringMD5(DevAccounts::kDemoPassword)),
                                 [&](const RespEmailLogin& r) { ok = r; }, {});
        ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
        ASSERT_GT(DBManager::getInstance().saveUser(*ok), 0);
    }

    // Searches the request log from the newest entry back, so a path used several times yields its
    // latest body. A path that was never requested gives an empty object, whose values read as 0
    // or an empty text.
    QJsonObject lastParams(const QString& path) const
    {
        for (auto it = server->requests().crbegin(); it != server->requests().crend(); ++it) {
            if (it->path == path)
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }

    // Turns the asynchronous query into a plain call. The tests below use state 0 for all notices,
    // 1 for read and 2 for unread. A failure or a missing reply is reported and gives an empty
    // list.
    QList<MessageInfo> notices(int state)
    {
        std::optional<RespMessage> resp;
        MessageApi::getMessageList(&context, ReqMessage{0, 100, state}, [&](const RespMessage& r) { resp = r; },
                                   [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(waitUntil([&] { return resp.has_value(); }));
        return resp ? resp->data : QList<MessageInfo>();
    }

    QObject context;
};

}  // namespace api_test
}  // namespace

using api_test::SettingsApiTest;

TEST(VersionApiTest, SuccessRuleBuildNumberAndVersionDefaults)
{
    struct Case {
        QJsonValue code;
        bool ok;
    };
    // Success is the text "0" or the number 0. The text "00" is refused, so codes aren't compared
    // by their numeric value, and a null code is no success either.
    const QList<Case> cases = {{QStringLiteral("0"), true}, {0, true},  {QStringLiteral("1"), false},
                               {QStringLiteral("000002"), false}, {QStringLiteral("00"), false}, {QJsonValue(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(VersionApi::isBusinessOK(BaseResponse::fromJson(QJsonObject{{QStringLiteral("code"), c.code}})), c.ok)
            << JsonReader::textForm(c.code).toStdString();
    EXPECT_EQ(VersionApi::getCurBuildVersion(), QStringLiteral("20203"));
    EXPECT_FALSE(VersionApi::getVersion().isEmpty());

    // An empty object is accepted: absent keys fall back to "no new version, not forced", number 0
    // and an empty url.
    const VersionResultData empty = VersionResultData::fromJson(QJsonObject{}).value();
    EXPECT_EQ(empty.hasNewVersion, QStringLiteral("0"));
    EXPECT_FALSE(empty.hasNew());
    EXPECT_EQ(empty.forceUpdate, QStringLiteral("0"));
    EXPECT_EQ(empty.versionNo, 0);
    EXPECT_EQ(empty.url, QStringLiteral(""));
    QString why;
    // A key that is present with the wrong type is an error, unlike an absent one, and the reason
    // names the key.
    EXPECT_FALSE(VersionResultData::fromJson(QJsonObject{{QStringLiteral("versionNo"), QStringLiteral("x")}}, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("versionNo")));
}

TEST_F(SettingsApiTest, VersionCheckFollowsTheServer)
{
    // Runs one complete check and waits for it. Without a reply the failed expectation is reported
    // and a default result is returned, so callers need not test for emptiness.
    const auto check = [&] {
        std::optional<VersionResultData> data;
        VersionApi::getVersionConfigure(&context, [&](const VersionResultData& d) { data = d; }, {});
        EXPECT_TRUE(waitUntil([&] { return data.has_value(); }));
        return data.value_or(VersionResultData{});
    };
    EXPECT_FALSE(check().hasNew());
    // Changes the server's own version record, so the next check must ask the server again to see
    // it.
    DevAccounts::of(*server).version().hasNewVersion = QStringLiteral("1");
    DevAccounts::of(*server).version().forceUpdate = QStringLiteral("1");
    const VersionResultData forced = check();
    EXPECT_TRUE(forced.hasNew());
    EXPECT_TRUE(forced.isForced());
    EXPECT_FALSE(forced.url.isEmpty());

    // A failed check shows nothing and reaches only the failure callback, as the client failure.
    server->injectFault(QStringLiteral("version/queryAppVersion"), {DevServer::FaultKind::Http500, {}, {}, 1});
    bool called = false;
    std::optional<BaseResponse> failed;
    VersionApi::getVersionConfigure(&context, [&](const VersionResultData&) { called = true; },
                                    [&](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->code, BaseResponse::kClientFailureCode);
    EXPECT_FALSE(called);
    EXPECT_TRUE(overlay.toasts.isEmpty());
}

TEST_F(SettingsApiTest, NoticesAreListedMarkedAndDeleted)
{
    const QList<MessageInfo> all = notices(0);
    ASSERT_EQ(all.size(), 5);
    EXPECT_FALSE(all.first().isSelected);
    EXPECT_FALSE(all.first().noticeName.isEmpty());
    const QList<MessageInfo> unread = notices(2);
    ASSERT_EQ(unread.size(), 3);

    bool marked = false;
    // State 1 marks the notices as read; state 2, used further down, deletes them.
    MessageApi::updateMessage(&context, ReqUpdateMessage::forIds({unread[0].id, unread[1].id, unread[2].id}, 1),
                              [&](const BaseResponse&) { marked = true; },
                              [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return marked; }));
    // The ids travel as one text joined with commas, in the order given.
    EXPECT_EQ(lastParams(QStringLiteral("ZadovodAvuVUD/sysnotice/update")).value(QStringLiteral("id")).toString(),
              QStringLiteral("%1,%2,%3").arg(unread[0].id).arg(unread[1].id).arg(unread[2].id));

    // No unread notice is left: the reply has no "data", which is an empty list, not a failure.
    EXPECT_TRUE(notices(2).isEmpty());
    // The three just marked join the two that were already read: 5 in all, of which 3 were unread.
    EXPECT_EQ(notices(1).size(), 5);

    bool deleted = false;
    MessageApi::updateMessage(&context, ReqUpdateMessage::forIds({all[0].id}, 2), [&](const BaseResponse&) { deleted = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    EXPECT_EQ(notices(0).size(), 4);
    // A single id is still sent as a text, while the state is a number.
    EXPECT_EQ(ReqUpdateMessage::forIds({7}, 2).toJson().toJson(), QByteArray(R"({"id":"7","state":2})"));
}

TEST_F(SettingsApiTest, NoticeReplyWithABadEntryFailsCleanly)
{
    server->addRestRoute(QStringLiteral("ZadovodAvuVUD/sysnotice/query"), [](const HttpRequest&) {
        // The entry has only an id and a name. One entry that doesn't fit fails the whole reply;
        // no partial list reaches the success callback.
        return DevServer::ok(QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("noticeName"), QStringLiteral("x")}}});
    });
    std::optional<BaseResponse> failed;
    MessageApi::getMessageList(&context, ReqMessage{0, 1, 2}, [&](const RespMessage&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { failed = e; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->code, BaseResponse::kClientFailureCode);
    // The second field of ReqMessage is the one sent as "size".
    EXPECT_EQ(lastParams(QStringLiteral("ZadovodAvuVUD/sysnotice/query")).value(QStringLiteral("size")).toInt(), 1);
}

TEST_F(SettingsApiTest, AlgorithmSwitchSendsOneOrTwo)
{
    for (const bool on : {true, false}) {
        // Created anew in each pass, so the log line of the first pass can't satisfy the check of
        // the second.
        ConsoleCapture console;
        std::optional<QJsonValue> data;
        SettingApi::algoSwitchPerm(&context, ReqAlgoSwitch::turn(on), [&](const BaseResponse& e) { data = e.data; },
                                   [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
        ASSERT_TRUE(waitUntil([&] { return data.has_value(); }));
        // On is sent as 1 and off as 2, never 0. The next check expects the same number back in
        // the reply.
        EXPECT_EQ(lastParams(QStringLiteral("ZadovodAvuVUD/user/openAlgorithmState")).value(QStringLiteral("status")).toInt(),
                  on ? 1 : 2);
        EXPECT_EQ(data->toObject().value(QStringLiteral("algorithmState")).toInt(), on ? 1 : 2);
        EXPECT_TRUE(console.all().contains(QStringLiteral("改变算法单权限的结果：")));
    }
    // A user without the permission: the failure gets the msg text.
    DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->algorithmState = 3;
    std::optional<QString> msg;
    SettingApi::algoSwitchPerm(&context, ReqAlgoSwitch::turn(true), [&](const BaseResponse&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { msg = e.msg; });
    ASSERT_TRUE(waitUntil([&] { return msg.has_value(); }));
    EXPECT_EQ(*msg, QStringLiteral("Algorithmic trading is not enabled"));
}

TEST_F(SettingsApiTest, GrantSendsTheDigestAndPasswordChangesMaskTheirSecrets)
{
    // Captures from before the first call, so the search for secrets below covers both the grant
    // and the password change.
    ConsoleCapture console;
    std::optional<BaseResponse> granted;
    SettingApi::loginAuthorization(&context, ReqLoginAuthorization::withDigest(OBUtils::stringMD5(DevAccounts::kDemoTradePassword)),
                                   [&](const BaseResponse& reply) { granted = reply; },
                                   [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return granted.has_value(); }));
    EXPECT_EQ(granted->code, QStringLiteral("0"));
    EXPECT_EQ(lastParams(QStringLiteral("ZadovodAvuVUD/user/setGrantLogin")).value(QStringLiteral("pwd")).toString(),
              OBUtils::stringMD5(DevAccounts::kDemoTradePassword));
    // Looks at the server's user record, so the grant is known to be stored and not just
    // acknowledged.
    EXPECT_EQ(DevAccounts::of(*server).userByMail(DevAccounts::kDemoMail)->grantLoginState, 1);

    std::optional<BaseResponse> changed;
    SettingApi::modifyLoginPwd(&context, ParamMap{{QStringLiteral("oldPwd"), DevAccounts::kDemoPassword},
                                        {QStringLiteral("newPwd"), QStringLiteral("Changed#77")},
                                        {QStringLiteral("repeatNewPwd"), QStringLiteral("Changed#77")}},
                               [&](const BaseResponse& r) { changed = r; },
                               [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return changed.has_value(); }));
    // Neither the two passwords nor the digest of the trade password may show up in the log; the
    // digest counts as a secret because it is what the grant request sends.
    for (const QString& secret : {DevAccounts::kDemoPassword, QStringLiteral("Changed#77"),
                                  OBUtils::stringMD5(DevAccounts::kDemoTradePassword)})
        EXPECT_FALSE(console.all().contains(secret)) << secret.toStdString();

    std::optional<BaseResponse> refused;
    SettingApi::modifyTradePwd(&context, ParamMap{{QStringLiteral("oldPwd"), QStringLiteral("bad")},
                                        {QStringLiteral("newPwd"), QStringLiteral("1")},
                                        {QStringLiteral("repeatNewPwd"), QStringLiteral("1")},
                                        {QStringLiteral("accountNo"), DevAccounts::kDemoAccount}},
                               [&](const BaseResponse&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(refused->msg, QStringLiteral("Wrong current password"));
}

TEST_F(SettingsApiTest, MailAndPhoneChangesCheckTheCode)
{
    DevAccounts& accounts = DevAccounts::of(*server);
    const QString newMail = QStringLiteral("new@orbadesk.test");
    // Takes the code straight from the server, which ties it to the new address.
    const QString code = accounts.sendCode(newMail);
    std::optional<BaseResponse> ok;
    SettingApi::modifyEmail(&context, ReqModifyEmail{newMail, code}, [&](const BaseResponse& r) { ok = r; },
                            [&](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    // The user is now found under the new address with the same id: the record was changed, not
    // duplicated.
    EXPECT_EQ(accounts.userByMail(newMail)->userId, DevAccounts::kDemoUserId);

    std::optional<BaseResponse> refused;
    // No code was requested for this number, so the one given here must be refused.
    SettingApi::modifyMobile(&context, ReqModifyMobile{QStringLiteral("61234567"), QStringLiteral("852"), QStringLiteral("999999")},
                             [&](const BaseResponse&) { ADD_FAILURE(); },
                             [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(ReqModifyMobile({QStringLiteral("6"), QStringLiteral("852"), QStringLiteral("1")}).toJson().toJson(),
              QByteArray(R"({"mobile":"6","mobileType":"852","code":"1"})"));
}

TEST_F(SettingsApiTest, SignOutEndsTheSessionAndAFailedOneChangesNothing)
{
    // A failed sign-out reaches only the failure callback with the server's code; the session still works.
    server->injectFault(QStringLiteral("user/loginOut"), {DevServer::FaultKind::Envelope, QStringLiteral("500"), QStringLiteral("busy"), 1});
    bool called = false;
    std::optional<BaseResponse> failed;
    SettingApi::logoutAccount(&context, [&](const BaseResponse&) { called = true; },
                              [&](const BaseResponse& e) { failed = e; });
    // Waits for the indicator as well as the callback, so the test doesn't depend on which of the
    // two comes first.
    ASSERT_TRUE(waitUntil([&] { return failed.has_value() && !overlay.loading; }));
    EXPECT_EQ(failed->code, QStringLiteral("500"));
    EXPECT_EQ(failed->msg, QStringLiteral("busy"));
    EXPECT_FALSE(called);
    // Listing the notices needs a valid session, so five entries show that the failed sign-out
    // left it alone.
    EXPECT_EQ(notices(0).size(), 5);

    bool out = false;
    // The flag takes the value of isOk(), so a success callback with any other envelope would
    // leave the wait to run out.
    SettingApi::logoutAccount(&context, [&](const BaseResponse& e) { out = e.isOk(); }, {});
    ASSERT_TRUE(waitUntil([&] { return out; }));
    std::optional<BaseResponse> refused;
    // The client still makes the call after signing out; it is the server that must answer with an
    // expired session.
    MessageApi::getMessageList(&context, ReqMessage{0, 1, 2}, [&](const RespMessage&) { ADD_FAILURE(); },
                               [&](const BaseResponse& e) { refused = e; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    EXPECT_TRUE(refused->isSessionExpired());
}
