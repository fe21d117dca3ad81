#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "common/json_reader.h"
#include "utils/common/console.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

// Reading a successful reply as a whole-reply model, shared by the endpoint classes.
namespace ApiReply {

// The reply as an object: a decoded map as it is, a JSON text (a server that answered with text
// the client left undecoded) decoded once. Anything else is no object.
std::optional<QJsonObject> object(const QJsonValue& body);

// Reads the whole reply as T; a reply that does not fit writes its reason to the console and
// gives nothing, so no callback runs for it.
template <class T>
std::optional<T> read(const QJsonValue& body, const QString& path)
{
    const std::optional<QJsonObject> map = object(body);
    QString why = QStringLiteral("not an object");
    std::optional<T> value;
    if (map)
        value = JsonReader::readObject<T>(*map, &why);
    if (!value)
        Console::print(QStringLiteral("%1: reply does not read: %2").arg(path, why));
    return value;
}

// The usual reply path: the success rule on the envelope, then the whole reply read as T for
// onSuccess, or the envelope for onFailure (either may be empty: nothing is reported then).
template <class T>
HttpManager::ReplyCallback modelReply(const QString& path, std::function<void(const T&)> onSuccess,
                                      std::function<void(const BaseResponse&)> onFailure)
{
    return [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        const BaseResponse envelope = BaseResponse::fromBody(body);
        if (!envelope.isOk()) {
            if (onFailure)
                onFailure(envelope);
            return;
        }
        if (const std::optional<T> model = read<T>(body, path); model && onSuccess)
            onSuccess(*model);
    };
}

// The envelope path: onSuccess or onFailure with the envelope itself.
HttpManager::ReplyCallback envelopeReply(std::function<void(const BaseResponse&)> onSuccess,
                                         std::function<void(const BaseResponse&)> onFailure);

}  // namespace ApiReply
