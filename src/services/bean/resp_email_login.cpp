/*
 * Reads a login reply in two stages, first the envelope and then the MobileLoginInfo inside it.
 */
#include "services/bean/resp_email_login.h"

#include "utils/common/json_reader.h"

std::optional<RespEmailLogin> RespEmailLogin::fromJson(const QJsonObject& reply, QString* error)
{
    JsonReader r(reply, QStringLiteral("RespEmailLogin"));
    RespEmailLogin resp;
    resp.code = r.textOrNumber(QStringLiteral("code"));
    resp.msg = r.textOrNumber(QStringLiteral("msg"));
    // Read without asking has() first, unlike RespAccountLogin, so a missing "data" ends at the
    // check below.
    const QJsonObject data = r.object(QStringLiteral("data"));
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    auto info = MobileLoginInfo::fromJson(data, error);
    if (!info)
        return std::nullopt;
    resp.data = std::move(*info);
    return resp;
}
