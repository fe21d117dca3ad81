#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/resp_services_config.h"

// Calls shared by several screens, and the bootstrap service list of each environment. Each fetch calls `onSuccess` only when the list
// was fetched, deciphered, read and carries code 0; every failure ends silently except for the
// log lines of the production variant, and `onFailure` (when given) hears why.
class CommonApi final {
public:
    using Success = std::function<void(const RespServicesConfig&)>;
    using Failure = std::function<void(const QString& why)>;

    static void getOnlineServicesConfig(QObject* context, Success onSuccess, Failure onFailure = {});
    static void getQAServicesConfig(QObject* context, Success onSuccess, Failure onFailure = {});
    static void getDevServicesConfig(QObject* context, Success onSuccess, Failure onFailure = {});
    // The fetch of the environment `environment` (0 production, 1 QA, 2 development, else production).
    static void getServicesConfig(int environment, QObject* context, Success onSuccess, Failure onFailure = {});

    // The bootstrap base URL of an environment; ORBADESK_BOOTSTRAP_HOST and ORBADESK_BOOTSTRAP_PORT
    // replace the built-in host and port (tests and the local demo).
    static QString bootstrapBaseUrl(int environment);
    // Deciphers and reads a service-list body; nullopt with the reason when it cannot.
    static std::optional<RespServicesConfig> readServiceList(const QString& body, bool production, QString* why);

    // Sends an e-mail verification code to `email`.
    static void sendEmailCaptcha(const QString& email, QObject* context, ApiCall::Callback onSuccess,
                                 ApiCall::Callback onFailure);

    static inline const QString kPath = QStringLiteral("svrapi/server/c3RvY2s=/2");
};
