#pragma once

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
    static void userEmailLogin(QObject* context, const ReqEmailLogin& request, ApiCall::Success<RespEmailLogin> onOk,
                               ApiCall::Failure onFail);
    static void userAccountLogin(QObject* context, const ReqAccountLogin& request,
                                 ApiCall::Success<RespAccountLogin> onOk, ApiCall::Failure onFail);
    // The automatic trade-account login that the user granted earlier.
    static void userAccountAuthLogin(QObject* context, ApiCall::Success<RespAccountLogin> onOk,
                                     ApiCall::Failure onFail);
    // A caller that keeps the user record it has on a failure passes an empty onFail.
    static void getUserInfo(QObject* context, ApiCall::Success<RespEmailLogin> onOk, ApiCall::Failure onFail,
                            bool withLoading);
    // Maps built by the reset forms: "email", "code", "passwd", "retPasswd" for the login
    // password; "mail", "code", "account", "passwd", "retPasswd" for the trade password. onOk
    // gets the envelope.
    static void resetLoginPwd(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail);
    static void resetTradePwd(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail);
};
