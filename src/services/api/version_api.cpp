#include "services/api/version_api.h"

#include "config/build_config.h"
#include "services/api/api_call.h"

bool VersionApi::isBusinessOK(const BaseResponse& envelope)
{
    return envelope.isOk();
}

QString VersionApi::getCurBuildVersion()
{
    return QString::fromLatin1(BuildConfig::kBuildNumber);
}

QString VersionApi::getVersion()
{
    return QString::fromLatin1(BuildConfig::kVersionName);
}

void VersionApi::getVersionConfigure(QObject* context, std::function<void(const QJsonValue& data)> onSuccess)
{
    ApiCall::post(
        QStringLiteral("ZadovodAvuVUD/version/queryAppVersion"), false, ParamMap(), context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        {});
}
