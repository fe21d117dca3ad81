#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// The calling pattern every endpoint class shares: send, read the envelope, apply the success
// rule, then call exactly one of the two callbacks (none when the context is gone).
namespace ApiCall {
using Callback = std::function<void(const BaseResponse&)>;

void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Callback onSuccess,
          Callback onFailure);
// A GET on `baseUrl` (the REST base when empty) with `query` in the query string.
void get(const QString& baseUrl, const QString& path, bool withLoading, const ParamMap& query, QObject* context,
         Callback onSuccess, Callback onFailure);
void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Callback onSuccess, Callback onFailure);
// Hands `reply` to onSuccess or onFailure by the success rule.
void dispatch(const BaseResponse& reply, const Callback& onSuccess, const Callback& onFailure);
// The envelope of a reply of `path`. A body that is no envelope becomes the client failure; its
// reason goes to the console with the path, the user gets a translated msg.
BaseResponse envelopeOf(const QString& path, const QJsonValue& body);
}  // namespace ApiCall
