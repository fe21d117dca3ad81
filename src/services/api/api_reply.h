#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/model_list.h"
#include "utils/common/json_reader.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

// Reading a successful reply as a model, shared by the endpoint classes, which hand their callers
// different parts of a reply: the envelope, its data read as a model, or the whole reply map.
// A successful reply that does not fit its model is a failure of its own: the reason goes to the
// console with the path (and into the envelope's detail), and the caller hears of it through its
// failure callback as a client failure ("999999") whose msg is a translated text a screen can show.
namespace ApiReply {
using Failure = ApiCall::Callback;
using MapCallback = std::function<void(const QJsonObject& reply)>;
using Success = std::function<void(const BaseResponse& envelope, const QJsonObject& whole)>;

// The reply as an object: a decoded map as it is, a JSON text decoded once. Anything else is none.
std::optional<QJsonObject> object(const QJsonValue& body);

// Reports a reply of `path` that does not fit (console line with the reason, then onFailure with
// "999999", a translated msg and the reason as detail).
void unfit(const QString& path, const QString& why, const Failure& onFailure);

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

// `value` (an object, or a JSON text of one) read as one T; a value that does not fit is
// reported as unfit.
template <class T>
std::optional<T> readObject(const QJsonValue& value, const QString& path, const Failure& onFailure = {})
{
    QString why;
    std::optional<T> result = read<T>(value, &why);
    if (!result)
        unfit(path, why, onFailure);
    return result;
}

// `data` read as a list of T (null is an empty list); a list that does not fit is reported as unfit.
template <class T>
std::optional<QList<T>> readList(const QJsonValue& data, const QString& path, const Failure& onFailure = {})
{
    QString why;
    auto result = readModelList<T>(data, &why);
    if (!result)
        unfit(path, why, onFailure);
    return result;
}

// The usual reply path: the success rule on the envelope, then the whole reply read as T for
// onSuccess, or the envelope for onFailure (either may be empty: nothing is reported then).
template <class T>
HttpManager::ReplyCallback modelReply(const QString& path, std::function<void(const T&)> onSuccess, Failure onFailure)
{
    return [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
        const BaseResponse envelope = ApiCall::envelopeOf(path, body);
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
HttpManager::ReplyCallback envelopeReply(ApiCall::Callback onSuccess, Failure onFailure);

// POSTs `params` (with the common parameters) and applies the success rule; onSuccess receives the
// envelope and the whole reply map.
void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Success onSuccess,
          Failure onFailure);
// The same, with only the whole reply map for onSuccess.
void post(const QString& path, bool withLoading, ParamMap params, QObject* context, MapCallback onSuccess,
          Failure onFailure);
// Uploads one file as the multipart form of the HTTP client and applies the success rule.
void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Success onSuccess, Failure onFailure);

// The reply map as the console may show it (secret values masked, long replies cut).
QString printable(const QJsonObject& reply);
QString printable(const ParamMap& reply);
}  // namespace ApiReply
