#pragma once

#include <functional>

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "services/api/api_call.h"

// For endpoints whose success path needs the whole reply (to read a model from it or to hand the
// map on), not only the envelope.
namespace ApiReply {
using MapCallback = std::function<void(const QJsonObject& reply)>;

// Like ApiCall::post, but a successful reply reaches onSuccess as its whole map.
void post(const QString& path, bool withLoading, ParamMap params, QObject* context, MapCallback onSuccess,
          ApiCall::Callback onFailure);

// A successful reply that does not fit its model: the reason goes to the console, and the caller
// hears of it through onFailure as a client failure, so its screen can say so.
void unfit(const QString& path, const QString& why, const ApiCall::Callback& onFailure);

// The reply map as the console may show it (secret values masked).
QString printable(const QJsonObject& reply);
}  // namespace ApiReply
