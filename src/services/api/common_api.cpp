/*
 * Fetches the enciphered list of servers for an environment and sends the e-mail captcha.
 * getServicesConfig builds the bootstrap URL, gets the body as plain text and gives it to
 * readServiceList, which deciphers, parses, checks the code and reads the model, in that order.
 * The body is no envelope until it is deciphered, so this fetch talks to HttpManager directly,
 * while the captcha is an ordinary ApiCall post.
 */
#include "services/api/common_api.h"

#include "config/build_config.h"
#include "services/bean/req_send_email_captcha.h"
#include "utils/common/aes_util.h"
#include "utils/common/console.h"
#include "utils/common/json_reader.h"
#include "utils/common/run_settings.h"
#include "utils/database/file_helpers.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

// Starts from the production values and changes what differs: 1 replaces scheme, host and port, 2
// keeps https and replaces host and port, and any other number stays production.
QString CommonApi::bootstrapBaseUrl(int environment)
{
    QString scheme = QStringLiteral("https");
    QString host = QString::fromLatin1(BuildConfig::kBootstrapProdHost);
    int port = 53713;
    if (environment == 1) {
        scheme = QStringLiteral("http");
        host = QString::fromLatin1(BuildConfig::kBootstrapQaHost);
        port = 52713;
    } else if (environment == 2) {
        host = QString::fromLatin1(BuildConfig::kBootstrapDevHost);
        port = 52714;
    }
    // Host and port are replaced independently and the scheme stays. With environment 1 and only a
    // run port of 8080, the result is http, the QA host and 8080. A port of zero or less counts as
    // not set.
    const RunSettings& run = RunSettings::current();
    if (!run.bootstrapHost.isEmpty())
        host = run.bootstrapHost;
    if (run.bootstrapPort > 0)
        port = run.bootstrapPort;
    return QStringLiteral("%1://%2:%3/").arg(scheme, host).arg(port);
}

std::optional<RespServicesConfig> CommonApi::readServiceList(const QString& body, bool production, QString* why,
                                                             BaseResponse* refusal)
{
    const std::optional<QString> plain = AesUtil::decrypt(body);
    if (!plain) {
        *why = QStringLiteral("the service list does not decipher");
        // refusal stays untouched here and on a parse failure, which lets the caller tell an
        // unreadable list from a refused one.
        return std::nullopt;
    }
    const auto object = JsonReader::parseObject(plain->toUtf8(), why);
    if (!object)
        return std::nullopt;
    // Says only that the JSON was parsed; the code and the model can still fail below.
    if (production)
        FileHelpers::writeFile(QStringLiteral("获取服务器配置：解析成功"));
    const BaseResponse envelope = BaseResponse::fromJson(*object);
    // The code is checked before the model is read, so a refused list is reported with its own
    // code and not as one that does not fit.
    if (!envelope.isOk()) {
        if (production)
            FileHelpers::writeFile(QStringLiteral("获取服务器配置失败：") + object->value(QStringLiteral("msg")).toString());
        *why = QStringLiteral("the service list carries code %1").arg(envelope.code);
        if (refusal)
            *refusal = envelope;
        return std::nullopt;
    }
    auto list = JsonReader::readObject<RespServicesConfig>(*object, why);
    if (list && production)
        FileHelpers::writeFile(QStringLiteral("获取服务器配置成功"));
    return list;
}

void CommonApi::getServicesConfig(QObject* context, int environment, Success onOk, ApiCall::Failure onFail)
{
    // Must match bootstrapBaseUrl, where each number but 1 and 2 means production; otherwise the
    // log lines would belong to the wrong environment.
    const bool production = environment != 1 && environment != 2;
    // The list comes from a bootstrap server of its own, as a deciphered text, not an envelope.
    HttpManager::getInstance().get(
        bootstrapBaseUrl(environment), kPath, false, {}, HttpManager::ReplyType::PlainText, context,
        [production, onOk = std::move(onOk), onFail = std::move(onFail)](const QJsonValue& body) {
            if (production)
                FileHelpers::writeFile(QStringLiteral("获取服务器配置：开始解析"));
            if (!body.isString()) {  // the client failure envelope instead of a text
                const BaseResponse failure = BaseResponse::fromBody(body);
                Console::print(QStringLiteral("service list: ") + failure.msg);
                if (onFail)
                    onFail(failure);
                return;
            }
            QString why;
            BaseResponse refusal;
            const std::optional<RespServicesConfig> list = readServiceList(body.toString(), production, &why, &refusal);
            if (!list) {
                Console::print(QStringLiteral("service list: ") + why);
                // An empty code means that refusal was not filled, so the failure is built from
                // why. A list refused with code "5" is handed on with that code and its own msg.
                if (onFail)
                    onFail(refusal.code.isEmpty() ? BaseResponse::unreadable(why) : refusal);
                return;
            }
            if (onOk)
                onOk(*list);
        });
}

void CommonApi::sendEmailCaptcha(QObject* context, const QString& email, ApiCall::Success<BaseResponse> onOk,
                                 ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/user/sendMessage"), true,
                                ReqSendEmailCaptcha{email}.toJson(), ApiCall::envelope, std::move(onOk),
                                std::move(onFail));
}
