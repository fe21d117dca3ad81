#include "services/api/load_init_api.h"

#include "services/api/api_reply.h"
#include "utils/database/file_helpers.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

void LoadInitApi::getLoadConfigInfo(QObject* context, std::function<void(const QJsonObject&)> onSuccess,
                                    std::function<void(const BaseResponse&)> onFailure)
{
    const QString path = QStringLiteral("Customer/openaccount/v1/loadSelectList");
    HttpManager::getInstance().get(
        path, false, {}, HttpManager::ReplyType::Json, context,
        [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
            const BaseResponse envelope = BaseResponse::fromBody(body);
            const QJsonValue inner = envelope.data.toObject().value(QStringLiteral("data"));
            if (!envelope.isOk() || !inner.isObject()) {
                FileHelpers::writeFile(QStringLiteral("获取配置失败"));
                if (!envelope.isOk()) {
                    if (onFailure)
                        onFailure(envelope);
                } else {
                    ApiReply::unfit(path, QStringLiteral("no object under data.data"), onFailure);
                }
                return;
            }
            FileHelpers::writeFile(QStringLiteral("获取配置成功"));
            if (onSuccess)
                onSuccess(inner.toObject());
        });
}
