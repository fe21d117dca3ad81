#include "services/api/login_api.h"

#include "services/api/api_reply.h"
#include "utils/database/file_helpers.h"

namespace {

const QString kEmailLogin = QStringLiteral("ZadovodAvuVUD/user/userLogin");
const QString kAccountLogin = QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount");
const QString kAuthLogin = QStringLiteral("ZadovodAvuVUD/user/grantLoginAccount");
const QString kUserInfo = QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount");
const QString kResetLoginPwd = QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd");
const QString kResetTradePwd = QStringLiteral("ZadovodAvuVUD/users/resetTradePasswd");

// Reads the reply as RespEmailLogin or RespAccountLogin. The outcome's log-file line, when the
// endpoint has one, is written before a callback runs.
template <class Resp>
void readLogin(const QString& path, const QJsonObject& reply, const std::function<void(const Resp&)>& onSuccess,
               const ApiCall::Callback& onFailure, const QString& okLine, const QString& failLine)
{
    QString why;
    const std::optional<Resp> resp = Resp::fromJson(reply, &why);
    if (!resp) {
        if (!failLine.isEmpty())
            FileHelpers::writeFile(failLine);
        ApiReply::unfit(path, why, onFailure);
        return;
    }
    if (!okLine.isEmpty())
        FileHelpers::writeFile(okLine);
    if (onSuccess)
        onSuccess(*resp);
}

ApiCall::Callback loggedFailure(const QString& line, ApiCall::Callback onFailure)
{
    return [line, onFailure = std::move(onFailure)](const BaseResponse& envelope) {
        FileHelpers::writeFile(line);
        if (onFailure)
            onFailure(envelope);
    };
}

}  // namespace

void LoginApi::userEmailLogin(const ReqEmailLogin& request, QObject* context, EmailLoginCallback onSuccess,
                              ApiCall::Callback onFailure)
{
    const QString ok = QStringLiteral("登录成功");
    const QString failed = QStringLiteral("登录失败");
    ApiReply::post(
        kEmailLogin, true, request.toJson(), context,
        [=](const QJsonObject& reply) { readLogin<RespEmailLogin>(kEmailLogin, reply, onSuccess, onFailure, ok, failed); },
        loggedFailure(failed, onFailure));
}

void LoginApi::userAccountLogin(const ReqAccountLogin& request, QObject* context, AccountLoginCallback onSuccess,
                                ApiCall::Callback onFailure)
{
    const QString ok = QStringLiteral("交易账号登录成功");
    const QString failed = QStringLiteral("交易账号登录失败");
    ApiReply::post(
        kAccountLogin, true, request.toJson(), context,
        [=](const QJsonObject& reply) { readLogin<RespAccountLogin>(kAccountLogin, reply, onSuccess, onFailure, ok, failed); },
        loggedFailure(failed, onFailure));
}

void LoginApi::userAccountAuthLogin(QObject* context, AccountLoginCallback onSuccess, ApiCall::Callback onFailure)
{
    ApiReply::post(
        kAuthLogin, false, ParamMap(), context,
        [=](const QJsonObject& reply) { readLogin<RespAccountLogin>(kAuthLogin, reply, onSuccess, onFailure, {}, {}); },
        onFailure);
}

void LoginApi::getUserInfo(QObject* context, EmailLoginCallback onSuccess, bool withLoading, ApiCall::Callback onError)
{
    ApiReply::post(
        kUserInfo, withLoading, ParamMap(), context,
        [=](const QJsonObject& reply) { readLogin<RespEmailLogin>(kUserInfo, reply, onSuccess, onError, {}, {}); },
        onError);
}

void LoginApi::resetLoginPwd(const ParamMap& params, QObject* context, ApiCall::Callback onSuccess,
                             ApiCall::Callback onFailure)
{
    ApiCall::post(kResetLoginPwd, true, params, context, std::move(onSuccess), std::move(onFailure));
}

void LoginApi::resetTradePwd(const ParamMap& params, QObject* context, ApiCall::Callback onSuccess,
                             ApiCall::Callback onFailure)
{
    ApiCall::post(kResetTradePwd, true, params, context, std::move(onSuccess), std::move(onFailure));
}
