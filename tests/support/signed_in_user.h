#pragma once

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QObject>

#include "common/ob_utils.h"
#include "dev_accounts.h"
#include "dev_server.h"
#include "services/api/login_api.h"
#include "services/bean/req_email_login.h"
#include "support/test_support.h"
#include "utils/database/db_manager.h"

// The stored user and trade account that the login window leaves behind for the main window.
namespace SignedInUser {

// Signs the demo user in by password and stores the user and its trade accounts.
inline void storeDemo()
{
    QObject context;
    std::optional<RespEmailLogin> ok;
    LoginApi::userEmailLogin(&context,
                             ReqEmailLogin::byPasswordDigest(DevAccounts::kDemoMail,
                                                             OBUtils::stringMD5(DevAccounts::kDemoPassword)),
                             [&](const RespEmailLogin& r) { ok = r; }, {});
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    ASSERT_GT(DBManager::getInstance().saveUser(*ok), 0);
}

// Changes the stored trade account as the login window would (status 1 signed in, 2 not).
inline void editTradeAccount(const std::function<void(DBUserTradeAccount&)>& edit)
{
    DBManager& db = DBManager::getInstance();
    DBUserTradeAccount account = db.getTradeAccount(3);
    edit(account);
    ASSERT_EQ(db.saveTradeAccount(account), 1);
}

// The demo user as the login window leaves it once its trade account is signed in: stored with
// its trade accounts, the securities account's status 1.
inline void storeDemoWithOpenTradeAccount()
{
    storeDemo();
    editTradeAccount([](DBUserTradeAccount& a) { a.status = 1; });
}

}  // namespace SignedInUser

// A devserver test whose demo user has a live session and is stored, as the main window finds it.
class SignedInDevServerTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        signInDemo();
        SignedInUser::storeDemo();
    }

    // How many verification codes the client asked the devserver to send.
    int codeRequests() const { return server->requestCount(QStringLiteral("ZadovodAvuVUD/user/sendMessage")); }
};
