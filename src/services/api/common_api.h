#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/resp_services_config.h"

// Calls shared by several screens, and the bootstrap service list of each environment. Each fetch
// calls onOk only when the list was fetched, deciphered, read and carries code 0. onFail hears of
// every other end: the transport failure, a list that carries another code (that envelope), or a
// list that cannot be deciphered or read ("999999", the reason in its detail); the production
// variant also writes its log-file lines.
class CommonApi final {
public:
    using Success = ApiCall::Success<RespServicesConfig>;

    // The fetch of the environment `environment` (0 production, 1 QA, 2 development, else production).
    static void getServicesConfig(QObject* context, int environment, Success onOk, ApiCall::Failure onFail);

    // The bootstrap base URL of an environment; the run's bootstrap host and port
    // replace the built-in host and port (tests and the local demo).
    static QString bootstrapBaseUrl(int environment);
    // Deciphers and reads a service-list body; nullopt with the reason when it cannot, and the
    // list's own envelope in `refusal` when it reads but carries another code than 0.
    static std::optional<RespServicesConfig> readServiceList(const QString& body, bool production, QString* why,
                                                             BaseResponse* refusal = nullptr);

    // Sends an e-mail verification code to `email`; onOk gets the envelope.
    static void sendEmailCaptcha(QObject* context, const QString& email, ApiCall::Success<BaseResponse> onOk,
                                 ApiCall::Failure onFail);

    static inline const QString kPath = QStringLiteral("svrapi/server/c3RvY2s=/2");
};
