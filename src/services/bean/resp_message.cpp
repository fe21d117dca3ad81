/*
 * Reads the notice list reply, strict about "code" but lenient about the forms an empty list can
 * take.
 */
#include "services/bean/resp_message.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

std::optional<RespMessage> RespMessage::fromJson(const QJsonObject& reply, QString* error)
{
    JsonReader r(reply, QStringLiteral("RespMessage"));
    RespMessage resp;
    // The explicit check makes the code required and gives the failure a text of its own.
    if (!r.has(QStringLiteral("code")))
        r.fail(QStringLiteral("key \"code\" is missing"));
    resp.code = r.textOrNumber(QStringLiteral("code"));
    resp.msg = r.text(QStringLiteral("msg"));
    // Servers leave "data" out, or send it empty, when there is no notice.
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A "data" of "" skips the list; a text such as "x" still goes to listOf and is judged there.
    const bool emptyText = data.isString() && data.toString().isEmpty();
    if (r.has(QStringLiteral("data")) && !emptyText)
        resp.data = r.listOf<MessageInfo>(QStringLiteral("data"));
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return resp;
}
