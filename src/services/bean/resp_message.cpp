#include "services/bean/resp_message.h"

#include <QJsonArray>

#include "common/json_reader.h"

std::optional<RespMessage> RespMessage::fromJson(const QJsonObject& reply, QString* error)
{
    JsonReader r(reply, QStringLiteral("RespMessage"));
    RespMessage resp;
    if (!r.has(QStringLiteral("code")))
        r.fail(QStringLiteral("key \"code\" is missing"));
    resp.code = r.textOrNumber(QStringLiteral("code"));
    resp.msg = r.text(QStringLiteral("msg"));
    QJsonArray list;
    // Servers leave "data" out, or send it empty, when there is no notice.
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const bool emptyText = data.isString() && data.toString().isEmpty();
    if (r.has(QStringLiteral("data")) && !emptyText)
        list = r.array(QStringLiteral("data"));
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    for (const QJsonValue& entry : list) {
        if (!entry.isObject()) {
            if (error)
                *error = QStringLiteral("RespMessage: an entry of \"data\" is not an object");
            return std::nullopt;
        }
        auto info = MessageInfo::fromJson(entry.toObject(), error);
        if (!info)
            return std::nullopt;
        resp.data.append(*info);
    }
    return resp;
}
