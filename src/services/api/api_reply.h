#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include "common/json_reader.h"
#include "services/api/api_call.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

// Reading a successful reply as a whole-reply model, shared by the endpoint classes. A successful
// reply that does not fit its model is a failure of its own: the reason goes to the console and
// the caller hears of it through onFailure as a client failure, so its screen can say so.
namespace ApiReply {
using MapCallback = std::function<void(const QJsonObject& reply)>;

// The reply as an object: a decoded map as it is, a JSON text decoded once. Anything else is none.
std::optional<QJsonObject> object(const QJsonValue& body);

// Reports a reply of `path` that does not fit (console line, then onFailure with "999999").
void unfit(const QString& path, const QString& why, const ApiCall::Callback& onFailure);

// Reads the whole reply as T; nothing (and the reason in `why`) when it does not fit.
template <class T>
std::optional<T> read(const QJsonValue& body, QString* why)
{
    const std::optional<QJsonObject> map = object(body);
    if (!map) {
        *why = QStringLiteral("not an object");
        return std::nullopt;
    }
    return JsonReader::readObject<T>(*map, why);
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
        QString why;
        if (const std::optional<T> model = read<T>(body, &why)) {
            if (onSuccess)
                onSuccess(*model);
        } else {
            unfit(path, why, onFailure);
        }
    };
}

// The envelope path: onSuccess or onFailure with the envelope itself.
HttpManager::ReplyCallback envelopeReply(ApiCall::Callback onSuccess, ApiCall::Callback onFailure);

// Like ApiCall::post, but a successful reply reaches onSuccess as its whole map.
void post(const QString& path, bool withLoading, ParamMap params, QObject* context, MapCallback onSuccess,
          ApiCall::Callback onFailure);

// The reply map as the console may show it (secret values masked).
QString printable(const QJsonObject& reply);
}  // namespace ApiReply
