#include "services/api/setting_api.h"

#include "services/api/api_reply.h"
#include "utils/common/console.h"

void SettingApi::modifyEmail(const ReqModifyEmail& request, QObject* context, MapCallback onSuccess,
                             ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/users/modifyMail"), true, request.toJson(), context,
                   std::move(onSuccess), std::move(onFailure));
}

void SettingApi::modifyMobile(const ReqModifyMobile& request, QObject* context, MapCallback onSuccess,
                              ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/users/modifyMobile"), true, request.toJson(), context,
                   std::move(onSuccess), std::move(onFailure));
}

void SettingApi::loginAuthorization(const ReqLoginAuthorization& request, QObject* context, MapCallback onSuccess,
                                    ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/setGrantLogin"), true, request.toJson(), context,
                   std::move(onSuccess), std::move(onFailure));
}

void SettingApi::revokeLoginAuthorization(const ReqLoginAuthorization& request, QObject* context,
                                          MapCallback onSuccess, ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/user/cancelGrantLogin"), true, request.toJson(), context,
                   std::move(onSuccess), std::move(onFailure));
}

void SettingApi::algoSwitchPerm(const ReqAlgoSwitch& request, QObject* context,
                                std::function<void(const QJsonValue& data)> onSuccess,
                                std::function<void(const QString& msg)> onFailure)
{
    const QString line = QStringLiteral("改变算法单权限的结果：");
    ApiCall::post(
        QStringLiteral("ZadovodAvuVUD/user/openAlgorithmState"), true, request.toJson(), context,
        [line, onSuccess = std::move(onSuccess)](const BaseResponse& envelope) {
            Console::print(line + ApiReply::printable(envelope.toJson()));
            if (onSuccess)
                onSuccess(envelope.data);
        },
        [line, onFailure = std::move(onFailure)](const BaseResponse& envelope) {
            Console::print(line + ApiReply::printable(envelope.toJson()));
            if (onFailure)
                onFailure(envelope.msg);
        });
}

void SettingApi::modifyLoginPwd(const ParamMap& params, QObject* context, MapCallback onSuccess,
                                ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/users/modifyPwd"), true, params, context, std::move(onSuccess),
                   std::move(onFailure));
}

void SettingApi::modifyTradePwd(const ParamMap& params, QObject* context, MapCallback onSuccess,
                                ApiCall::Callback onFailure)
{
    ApiReply::post(QStringLiteral("ZadovodAvuVUD/users/modifyPwdByAccount"), true, params, context,
                   std::move(onSuccess), std::move(onFailure));
}

void SettingApi::logoutAccount(QObject* context, ApiCall::Callback onSuccess)
{
    ApiCall::post(
        QStringLiteral("ZadovodAvuVUD/user/loginOut"), true, ParamMap(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope) {
            Console::print(ApiReply::printable(envelope.toJson()));
            if (onSuccess)
                onSuccess(envelope);
        },
        {});
}
