#pragma once

#include <functional>

#include <QJsonObject>
#include <QObject>

// The start-up lists of banks and countries.
class LoadInitApi final {
public:
    // onSuccess receives the object under "data" inside the envelope's data (with "banktype" and
    // "countrytype"), to be read as LoadInitConfig.
    static void getLoadConfigInfo(QObject* context, std::function<void(const QJsonObject&)> onSuccess);
};
