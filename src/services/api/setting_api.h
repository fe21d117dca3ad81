#pragma once

#include <functional>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/req_algo_switch.h"
#include "services/bean/req_login_authorization.h"
#include "services/bean/req_modify_email.h"
#include "services/bean/req_modify_mobile.h"
#include "utils/common/param_map.h"

// The calls of the settings dialog. Most hand the whole reply map to onSuccess.
class SettingApi final {
public:
    using MapCallback = std::function<void(const QJsonObject& reply)>;

    static void modifyEmail(const ReqModifyEmail& request, QObject* context, MapCallback onSuccess,
                            ApiCall::Callback onFailure);
    static void modifyMobile(const ReqModifyMobile& request, QObject* context, MapCallback onSuccess,
                             ApiCall::Callback onFailure);
    // Grant and revoke of the automatic trade login.
    static void loginAuthorization(const ReqLoginAuthorization& request, QObject* context, MapCallback onSuccess,
                                   ApiCall::Callback onFailure);
    static void revokeLoginAuthorization(const ReqLoginAuthorization& request, QObject* context,
                                         MapCallback onSuccess, ApiCall::Callback onFailure);
    // Success passes the envelope's data, failure only its msg text.
    static void algoSwitchPerm(const ReqAlgoSwitch& request, QObject* context,
                               std::function<void(const QJsonValue& data)> onSuccess,
                               std::function<void(const QString& msg)> onFailure);
    // Maps built by the forms: "oldPwd", "newPwd", "repeatNewPwd", and "accountNo" for the trade
    // password.
    static void modifyLoginPwd(const ParamMap& params, QObject* context, MapCallback onSuccess,
                               ApiCall::Callback onFailure);
    static void modifyTradePwd(const ParamMap& params, QObject* context, MapCallback onSuccess,
                               ApiCall::Callback onFailure);
    // Sign-out; a failure is ignored and the user stays signed in.
    static void logoutAccount(QObject* context, ApiCall::Callback onSuccess);
};
