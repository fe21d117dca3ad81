#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "utils/http/base_response.h"

// The success test of every envelope, the build number and version text of this program, and the
// query for a newer version.
class VersionApi final {
public:
    // The code is the text "0" or the number 0.
    static bool isBusinessOK(const BaseResponse& envelope);
    // The build number sent as "versionNo".
    static QString getCurBuildVersion();
    // The version text shown on the settings' version tab.
    static QString getVersion();
    // Hands the envelope's "data" (read as VersionResultData by the caller) to onSuccess; a
    // failure is ignored.
    static void getVersionConfigure(QObject* context, std::function<void(const QJsonValue& data)> onSuccess);
};
