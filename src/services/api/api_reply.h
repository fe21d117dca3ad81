#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include "common/json_reader.h"
#include "services/bean/model_list.h"
#include "utils/http/base_response.h"
#include "utils/http/param_map.h"

// The calling pattern of the account and money endpoints, which hand their callers different
// parts of a reply: the envelope, its data read as a model, or the whole reply map. A successful
// reply that does not read as its model runs no callback; the reason goes to the console.
namespace ApiReply {
using Success = std::function<void(const BaseResponse& envelope, const QJsonObject& whole)>;
using Failure = std::function<void(const BaseResponse& envelope)>;

// POSTs `params` (with the common parameters) and applies the success rule.
void post(const QString& path, bool withLoading, ParamMap params, QObject* context, Success onSuccess,
          Failure onFailure);
// Uploads one file as the multipart form of the HTTP client and applies the success rule.
void upload(const QString& path, const QString& filePath, const QString& fileName, QObject* context,
            Success onSuccess, Failure onFailure);

void reportUnreadable(const QString& path, const QString& why);

// `value` read as one T (it must be an object).
template <class T>
std::optional<T> readObject(const QJsonValue& value, const QString& path)
{
    if (!value.isObject()) {
        reportUnreadable(path, QStringLiteral("data is not an object"));
        return std::nullopt;
    }
    QString why;
    auto result = JsonReader::readObject<T>(value.toObject(), &why);
    if (!result)
        reportUnreadable(path, why);
    return result;
}

// `data` read as a list of T; null is an empty list.
template <class T>
std::optional<QList<T>> readList(const QJsonValue& data, const QString& path)
{
    QString why;
    auto result = readModelList<T>(data, &why);
    if (!result)
        reportUnreadable(path, why);
    return result;
}
}  // namespace ApiReply
