/*
 * Sends the login, user-info and password-reset posts. The calls that return a login model share
 * postLogin, which reads the model, writes the log line if there is one and then calls the caller;
 * the two resets go straight to ApiCall::post and hand on the envelope. No result is kept here, so
 * whatever a session needs has to be taken in onOk.
 */
#include "services/api/login_api.h"

#include "utils/database/file_helpers.h"

namespace {
namespace login_api {

// The resets lie under "users/" and the other calls under "user/", so the paths cannot share one
// prefix.
const QString kEmailLogin = QStringLiteral("ZadovodAvuVUD/user/userLogin");
const QString kAccountLogin = QStringLiteral("ZadovodAvuVUD/user/loginByTradeAccount");
const QString kAuthLogin = QStringLiteral("ZadovodAvuVUD/user/grantLoginAccount");
const QString kUserInfo = QStringLiteral("ZadovodAvuVUD/user/queryLoginTradeAccount");
const QString kResetLoginPwd = QStringLiteral("ZadovodAvuVUD/users/resetLoginPasswd");
const QString kResetTradePwd = QStringLiteral("ZadovodAvuVUD/users/resetTradePasswd");

// Reads the whole reply, not just its data, through the model's own fromJson. A nullopt goes
// through unfit and reaches onFail with "999999".
template <class Resp>
std::optional<Resp> readLogin(const BaseResponse&, const QJsonObject& reply, QString* why)
{
    return Resp::fromJson(reply, why);
}

// The outcome's log-file line is written before a callback runs; a reply that does not read is a
// failed login too.
template <class Resp>
void postLogin(QObject* context, const QString& path, const ParamMap& params, bool withLoading,
               ApiCall::Success<Resp> onOk, ApiCall::Failure onFail, const QString& okLine, const QString& failLine)
{
    // Both callbacks are wrapped even when the caller passes empty ones, so the log lines do not
    // depend on anyone listening.
    ApiCall::post<Resp>(
        context, path, withLoading, params, readLogin<Resp>,
        [okLine, onOk = std::move(onOk)](const Resp& resp) {
            // An empty line means no log entry, which userAccountAuthLogin and getUserInfo ask for
            // by passing {}.
            if (!okLine.isEmpty())
                FileHelpers::writeFile(okLine);
            if (onOk)
                onOk(resp);
        },
        [failLine, onFail = std::move(onFail)](const BaseResponse& envelope) {
            if (!failLine.isEmpty())
                FileHelpers::writeFile(failLine);
            if (onFail)
                onFail(envelope);
        });
}

}  // namespace login_api
}  // namespace

// The success line is written only once the reply has been read as RespEmailLogin, not as soon as
// the server answers.
void LoginApi::userEmailLogin(QObject* context, const ReqEmailLogin& request, ApiCall::Success<RespEmailLogin> onOk,
                              ApiCall::Failure onFail)
{
    login_api::postLogin<RespEmailLogin>(context, login_api::kEmailLogin, request.toJson(), true, std::move(onOk), std::move(onFail),
                              QStringLiteral("登录成功"), QStringLiteral("登录失败"));
}

// Yields RespAccountLogin instead of RespEmailLogin and has log lines of its own, so the two kinds
// of login can be told apart in the log file.
void LoginApi::userAccountLogin(QObject* context, const ReqAccountLogin& request,
                                ApiCall::Success<RespAccountLogin> onOk, ApiCall::Failure onFail)
{
    login_api::postLogin<RespAccountLogin>(context, login_api::kAccountLogin, request.toJson(), true, std::move(onOk), std::move(onFail),
                                QStringLiteral("交易账号登录成功"), QStringLiteral("交易账号登录失败"));
}

// The map passed on is empty, so this call itself names no account; it also runs without loading
// indicator and log lines.
void LoginApi::userAccountAuthLogin(QObject* context, ApiCall::Success<RespAccountLogin> onOk, ApiCall::Failure onFail)
{
    login_api::postLogin<RespAccountLogin>(context, login_api::kAuthLogin, {}, false, std::move(onOk), std::move(onFail), {}, {});
}

// Yields the same model as userEmailLogin, so a caller can handle both results alike.
void LoginApi::getUserInfo(QObject* context, ApiCall::Success<RespEmailLogin> onOk, ApiCall::Failure onFail,
                           bool withLoading)
{
    login_api::postLogin<RespEmailLogin>(context, login_api::kUserInfo, {}, withLoading, std::move(onOk), std::move(onFail), {}, {});
}

// The caller builds the map and answers for its keys; nothing is checked here.
void LoginApi::resetLoginPwd(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                             ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, login_api::kResetLoginPwd, true, params, ApiCall::envelope, std::move(onOk),
                                std::move(onFail));
}

// Same handling as resetLoginPwd, with only the path differing, so mixing up the two constants
// would change the wrong password.
void LoginApi::resetTradePwd(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                             ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, login_api::kResetTradePwd, true, params, ApiCall::envelope, std::move(onOk),
                                std::move(onFail));
}
