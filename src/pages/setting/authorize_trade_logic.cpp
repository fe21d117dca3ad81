/*
 * Grants or withdraws the automatic trade login. confirm sends the password's MD5 digest; success
 * stores the new grant and marks the state done, while failure only toasts the server's message.
 */
#include "pages/setting/authorize_trade_logic.h"

#include "common/ob_utils.h"
#include "pages/setting/session_user_store.h"
#include "services/api/setting_api.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

AuthorizeTradeLogic::AuthorizeTradeLogic(bool granted, QObject* parent) : BaseLogic(parent)
{
    m_state.granted = granted;
}

AuthorizeTradeLogic::~AuthorizeTradeLogic() = default;

void AuthorizeTradeLogic::confirm(const QString& tradePassword)
{
    // granted keeps its opening value after success, so a further confirm would send the same
    // change again.
    if (m_state.done)
        return;
    if (tradePassword.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请输入交易密码")));
        return;
    }
    const ReqLoginAuthorization request = ReqLoginAuthorization::withDigest(OBUtils::stringMD5(tradePassword));
    // Fixed once for both the request and its reply: opened with granted true, this is false, so
    // the revoke call is made and 2 is stored.
    const bool grant = newGrant();
    auto onOk = [this, grant](const BaseResponse&) {
        SessionUserStore::edit([grant](DBUser& user) { user.grantLoginState = grant ? 1 : 2; });
        Overlay::current().toast(Translator::tr(grant ? QStringLiteral("设置授权成功") : QStringLiteral("解除授权成功")));
        m_state.done = true;
        update();
    };
    // A refused password leaves the dialog open with what was typed.
    auto onFail = [](const BaseResponse& envelope) { Overlay::current().toast(envelope.msg); };
    if (grant)
        SettingApi::loginAuthorization(this, request, std::move(onOk), std::move(onFail));
    else
        SettingApi::revokeLoginAuthorization(this, request, std::move(onOk), std::move(onFail));
}
