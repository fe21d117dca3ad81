/*
 * Reads a login reply in two stages: a JsonReader takes the envelope, then AccountLoginInfo takes
 * the object under "data".
 */
#include "services/bean/resp_account_login.h"

#include "utils/common/json_reader.h"

std::optional<RespAccountLogin> RespAccountLogin::fromJson(const QJsonObject& reply, QString* error)
{
    JsonReader r(reply, QStringLiteral("RespAccountLogin"));
    RespAccountLogin resp;
    resp.code = r.textOrNumber(QStringLiteral("code"));
    resp.msg = r.textOrNumber(QStringLiteral("msg"));
    QJsonObject data;
    if (r.has(QStringLiteral("data")))
        data = r.object(QStringLiteral("data"));
    // Checked before the data is parsed, so an envelope error is reported first and no login
    // fields are read from a reply that does not fit.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    auto info = AccountLoginInfo::fromJson(data, error);
    if (!info)
        return std::nullopt;
    resp.data = std::move(*info);
    return resp;
}
