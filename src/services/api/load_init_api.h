#pragma once

#include <functional>

#include <QJsonObject>
#include <QObject>

struct BaseResponse;

// The start-up lists of banks and countries.
class LoadInitApi final {
public:
    // onSuccess receives the object under "data" inside the envelope's data (with "banktype" and
    // "countrytype"), to be read as LoadInitConfig; onFailure the failed envelope, or a client
    // failure when the reply holds no such object.
    static void getLoadConfigInfo(QObject* context, std::function<void(const QJsonObject&)> onSuccess,
                                  std::function<void(const BaseResponse&)> onFailure = {});
};
