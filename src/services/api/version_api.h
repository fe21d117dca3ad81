#pragma once

#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/version_result_data.h"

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
    // The envelope's data read as the newest version.
    static void getVersionConfigure(QObject* context, ApiCall::Success<VersionResultData> onOk,
                                    ApiCall::Failure onFail);
};
