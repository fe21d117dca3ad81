/*
 * Sends the account settings requests: contact data, passwords, grants and sign-out. Each method
 * picks an endpoint and passes its parameters to postEnvelope, which has ApiCall deliver the whole
 * reply rather than its data alone. The algorithm switch and the sign-out go through postPrinted,
 * which wraps the callbacks to log the envelope and then uses postEnvelope as well. No state is
 * kept here between calls.
 */
#include "services/api/setting_api.h"

#include "utils/common/console.h"

namespace {
namespace setting_api {

void postEnvelope(QObject* context, const QString& path, const ParamMap& params, SettingApi::Envelope onOk,
                  ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, path, true, params, ApiCall::envelope, std::move(onOk), std::move(onFail));
}

// Both outcomes print the envelope (its secrets masked) with `line` before the caller hears of it.
void postPrinted(QObject* context, const QString& path, const ParamMap& params, const QString& line,
                 SettingApi::Envelope onOk, ApiCall::Failure onFail)
{
    // ApiCall gets these two wrappers, not the caller's own callbacks, so the envelope is printed
    // even when onOk or onFail is empty. The lambdas hold a copy of line and own the moved
    // callbacks, so they don't depend on the parameters of this call.
    postEnvelope(
        context, path, params,
        [line, onOk = std::move(onOk)](const BaseResponse& envelope) {
            Console::print(line + ApiCall::printable(envelope.toJson()));
            if (onOk)
                onOk(envelope);
        },
        [line, onFail = std::move(onFail)](const BaseResponse& envelope) {
            Console::print(line + ApiCall::printable(envelope.toJson()));
            // The wrapper itself is never empty, so an empty onFail, as logoutAccount allows, has
            // to be caught here.
            if (onFail)
                onFail(envelope);
        });
}

}  // namespace setting_api
}  // namespace

void SettingApi::modifyEmail(QObject* context, const ReqModifyEmail& request, Envelope onOk, ApiCall::Failure onFail)
{
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/users/modifyMail"), request.toJson(), std::move(onOk),
                 std::move(onFail));
}

void SettingApi::modifyMobile(QObject* context, const ReqModifyMobile& request, Envelope onOk, ApiCall::Failure onFail)
{
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/users/modifyMobile"), request.toJson(), std::move(onOk),
                 std::move(onFail));
}

void SettingApi::loginAuthorization(QObject* context, const ReqLoginAuthorization& request, Envelope onOk,
                                    ApiCall::Failure onFail)
{
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/user/setGrantLogin"), request.toJson(), std::move(onOk),
                 std::move(onFail));
}

void SettingApi::revokeLoginAuthorization(QObject* context, const ReqLoginAuthorization& request, Envelope onOk,
                                          ApiCall::Failure onFail)
{
    // Same request type as the grant: only the path tells the two apart.
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/user/cancelGrantLogin"), request.toJson(), std::move(onOk),
                 std::move(onFail));
}

void SettingApi::algoSwitchPerm(QObject* context, const ReqAlgoSwitch& request, Envelope onOk, ApiCall::Failure onFail)
{
    setting_api::postPrinted(context, QStringLiteral("ZadovodAvuVUD/user/openAlgorithmState"), request.toJson(),
                QStringLiteral("改变算法单权限的结果："), std::move(onOk), std::move(onFail));
}

void SettingApi::modifyLoginPwd(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/users/modifyPwd"), params, std::move(onOk), std::move(onFail));
}

void SettingApi::modifyTradePwd(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    // The map goes out as the caller built it, so its keys must already be the ones the server
    // expects.
    setting_api::postEnvelope(context, QStringLiteral("ZadovodAvuVUD/users/modifyPwdByAccount"), params, std::move(onOk),
                 std::move(onFail));
}

void SettingApi::logoutAccount(QObject* context, Envelope onOk, ApiCall::Failure onFail)
{
    // No parameters and no label: the printed line is the envelope alone.
    setting_api::postPrinted(context, QStringLiteral("ZadovodAvuVUD/user/loginOut"), {}, QString(), std::move(onOk),
                std::move(onFail));
}
