#pragma once

#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/req_algo_switch.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"
#include "utils/common/param_map.h"

// The calls of the settings dialog. None has a reply model of its own: onOk gets the envelope
// (the whole reply {"code", "msg", "data"}).
class SettingApi final {
public:
    using Envelope = ApiCall::Success<BaseResponse>;

    static void modifyEmail(QObject* context, const ReqModifyEmail& request, Envelope onOk, ApiCall::Failure onFail);
    static void modifyMobile(QObject* context, const ReqModifyMobile& request, Envelope onOk,
                             ApiCall::Failure onFail);
    // Grant and revoke of the automatic trade login.
    static void loginAuthorization(QObject* context, const ReqLoginAuthorization& request, Envelope onOk,
                                   ApiCall::Failure onFail);
    static void revokeLoginAuthorization(QObject* context, const ReqLoginAuthorization& request, Envelope onOk,
                                         ApiCall::Failure onFail);
    // The envelope's data carries the new "algorithmState".
    static void algoSwitchPerm(QObject* context, const ReqAlgoSwitch& request, Envelope onOk,
                               ApiCall::Failure onFail);
    // Maps built by the forms: "oldPwd", "newPwd", "repeatNewPwd", and "accountNo" for the trade
    // password.
    static void modifyLoginPwd(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void modifyTradePwd(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    // Sign-out; a caller that keeps the user signed in on a failure passes an empty onFail.
    static void logoutAccount(QObject* context, Envelope onOk, ApiCall::Failure onFail);
};
