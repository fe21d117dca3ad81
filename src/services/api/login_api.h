#pragma once

#include <functional>

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/req_account_login.h"
#include "services/bean/req_email_login.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_email_login.h"
#include "utils/common/param_map.h"

// Sign-in and the signed-in user: the e-mail-form login, the trade-account logins, the user query
// and the two password resets. Each calls exactly one callback (none when `context` is gone).
class LoginApi final {
public:
    using EmailLoginCallback = std::function<void(const RespEmailLogin&)>;
    using AccountLoginCallback = std::function<void(const RespAccountLogin&)>;

    static void userEmailLogin(const ReqEmailLogin& request, QObject* context, EmailLoginCallback onSuccess,
                               ApiCall::Callback onFailure);
    static void userAccountLogin(const ReqAccountLogin& request, QObject* context, AccountLoginCallback onSuccess,
                                 ApiCall::Callback onFailure);
    // The automatic trade-account login that the user granted earlier.
    static void userAccountAuthLogin(QObject* context, AccountLoginCallback onSuccess, ApiCall::Callback onFailure);
    // Without `onError` a failure is ignored: the caller keeps the user record it has.
    static void getUserInfo(QObject* context, EmailLoginCallback onSuccess, bool withLoading,
                            ApiCall::Callback onError = {});
    // Maps built by the reset forms: "email", "code", "passwd", "retPasswd" for the login
    // password; "mail", "code", "account", "passwd", "retPasswd" for the trade password.
    static void resetLoginPwd(const ParamMap& params, QObject* context, ApiCall::Callback onSuccess,
                              ApiCall::Callback onFailure);
    static void resetTradePwd(const ParamMap& params, QObject* context, ApiCall::Callback onSuccess,
                              ApiCall::Callback onFailure);
};
