#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include "utils/common/json_reader.h"
#include "services/bean/model_list.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/common/param_map.h"
#include "utils/common/submit_gate.h"

// The one calling pattern of every endpoint: send, read the envelope, apply the success rule, read
// a success into the caller's model, then call exactly one of the two callbacks (none when the
// context is gone). Every endpoint has the shape
//     static void name(QObject* context, const ReqX& request, Success<RespX> onOk, Failure onFail);
// onFail receives the envelope: the server's own code and msg, or the client failure "999999"
// for a transport failure and for a success that does not fit its model (a translated msg for
// the user, the technical reason in `detail` and on the console). A call whose success carries
// no data of its own hands the envelope on as its model.
namespace ApiCall {
using Failure = std::function<void(const BaseResponse&)>;
template <class T>
using Success = std::function<void(const T&)>;

// How a successful reply becomes the model: from its envelope and the whole reply map;
// nothing (and the reason in `why`) when it does not fit.
template <class T>
using Reader = std::function<std::optional<T>(const BaseResponse& envelope, const QJsonObject& whole, QString* why)>;

// Which server a request goes to; each base is read from the service list when the request is sent.
enum class Base {
    Rest,
    Quote,
};
QString baseUrl(Base base);

// The reply as an object: a decoded map as it is, a JSON text decoded once. Anything else is none.
std::optional<QJsonObject> object(const QJsonValue& body);

// Readers for the usual forms of a success.
template <class T>
std::optional<T> whole(const BaseResponse&, const QJsonObject& reply, QString* why)
{
    return JsonReader::readObject<T>(reply, why);
}

template <class T>
std::optional<T> dataObject(const BaseResponse& envelope, const QJsonObject&, QString* why)
{
    const std::optional<QJsonObject> data = object(envelope.data);
    if (!data) {
        *why = QStringLiteral("data is not an object");
        return std::nullopt;
    }
    return JsonReader::readObject<T>(*data, why);
}

// data read as a list of T; null is an empty list.
template <class T>
std::optional<QList<T>> dataList(const BaseResponse& envelope, const QJsonObject&, QString* why)
{
    return readModelList<T>(envelope.data, why);
}

std::optional<BaseResponse> envelope(const BaseResponse& envelope, const QJsonObject& whole, QString* why);

// The envelope of a reply of `path`. A body that is no envelope becomes the client failure; its
// reason goes to the console with the path.
BaseResponse envelopeOf(const QString& path, const QJsonValue& body);
// Reports a success of `path` that does not fit its model: a console line with the reason, then
// onFail with "999999", a translated msg and the reason as detail.
void unfit(const QString& path, const QString& why, const Failure& onFail);

// The reply handler of one call: the success rule, then the model read by `read` for onOk, or
// the envelope for onFail. Either callback may be empty.
template <class T>
HttpManager::ReplyCallback reply(const QString& path, std::type_identity_t<Reader<T>> read, Success<T> onOk,
                                 Failure onFail)
{
    return [path, read = std::move(read), onOk = std::move(onOk), onFail = std::move(onFail)](const QJsonValue& body) {
        const BaseResponse envelope = envelopeOf(path, body);
        if (!envelope.isOk()) {
            if (onFail)
                onFail(envelope);
            return;
        }
        QString why = QStringLiteral("not an object");
        std::optional<T> model;
        if (const std::optional<QJsonObject> map = object(body))
            model = read(envelope, *map, &why);
        if (!model) {
            unfit(path, why, onFail);
            return;
        }
        if (onOk)
            onOk(*model);
    };
}

// Sending, each with a finished reply handler (from `reply`, wrapped by a ReplySequence where
// overlapping loads must deliver only the newest). POST and upload always go to the REST base.
void post(QObject* context, const QString& path, bool withLoading, ParamMap params, HttpManager::ReplyCallback done);
void get(QObject* context, Base base, const QString& path, bool withLoading, const ParamMap& query,
         HttpManager::ReplyCallback done);
void upload(QObject* context, const QString& path, const QString& filePath, const QString& fileName,
            HttpManager::ReplyCallback done);
// A POST whose reply comes back as its JSON text, for a caller that reads it off the UI thread.
void postForText(QObject* context, const QString& path, ParamMap params, HttpManager::TextCallback done);

// The usual POST: the success read by `read` into T.
template <class T>
void post(QObject* context, const QString& path, bool withLoading, ParamMap params,
          std::type_identity_t<Reader<T>> read, Success<T> onOk, Failure onFail)
{
    post(context, path, withLoading, std::move(params),
         reply<T>(path, std::move(read), std::move(onOk), std::move(onFail)));
}

// A post that moves money, places an order or signs a contract: refused (nothing sent, neither
// callback called) while the same post is still open, from whichever screen; it stays open until
// its reply has been handed on or `context` goes.
template <class T>
void submit(QObject* context, const QString& path, bool withLoading, ParamMap params,
            std::type_identity_t<Reader<T>> read, Success<T> onOk, Failure onFail)
{
    const std::shared_ptr<SubmitGate::Hold> hold = SubmitGate::open(path, context);
    if (!hold)
        return;
    post(context, path, withLoading, std::move(params),
         [hold, done = reply<T>(path, std::move(read), std::move(onOk), std::move(onFail))](const QJsonValue& body) {
             // Free before the callback, which may send again.
             hold->release();
             done(body);
         });
}

// The reply map as the console may show it (secret values masked, long replies cut).
QString printable(const ParamMap& reply);
}  // namespace ApiCall
