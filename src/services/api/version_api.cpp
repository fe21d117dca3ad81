/*
 * Answers questions about this program's own version from the build constants and asks the server
 * for the newest one. The envelope test and the two getters work at once, without the network;
 * only getVersionConfigure delivers its result later through callbacks.
 */
#include "services/api/version_api.h"

#include "config/build_config.h"

bool VersionApi::isBusinessOK(const BaseResponse& envelope)
{
    return envelope.isOk();
}

QString VersionApi::getCurBuildVersion()
{
    // fromLatin1 makes one character of each byte, so the constant has to stay within Latin-1.
    return QString::fromLatin1(BuildConfig::kBuildNumber);
}

QString VersionApi::getVersion()
{
    return QString::fromLatin1(BuildConfig::kVersionName);
}

void VersionApi::getVersionConfigure(QObject* context, ApiCall::Success<VersionResultData> onOk,
                                     ApiCall::Failure onFail)
{
    ApiCall::post<VersionResultData>(
        context, QStringLiteral("ZadovodAvuVUD/version/queryAppVersion"), false, {},
        [](const BaseResponse& envelope, const QJsonObject&, QString* why) -> std::optional<VersionResultData> {
            // Null or a list would become an empty object in toObject(), so it is turned away here
            // with its own reason.
            if (!envelope.data.isObject()) {
                *why = QStringLiteral("data is not an object");
                return std::nullopt;
            }
            return VersionResultData::fromJson(envelope.data.toObject(), why);
        },
        std::move(onOk), std::move(onFail));
}
