#include "services/api/load_init_api.h"

#include "utils/database/file_helpers.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"

void LoadInitApi::getLoadConfigInfo(QObject* context, std::function<void(const QJsonObject&)> onSuccess)
{
    HttpManager::getInstance().get(
        QStringLiteral("Customer/openaccount/v1/loadSelectList"), false, {}, HttpManager::ReplyType::Json, context,
        [onSuccess = std::move(onSuccess)](const QJsonValue& body) {
            const BaseResponse envelope = BaseResponse::fromBody(body);
            const QJsonValue inner = envelope.data.toObject().value(QStringLiteral("data"));
            if (!envelope.isOk() || !inner.isObject()) {
                FileHelpers::writeFile(QStringLiteral("获取配置失败"));
                return;
            }
            FileHelpers::writeFile(QStringLiteral("获取配置成功"));
            if (onSuccess)
                onSuccess(inner.toObject());
        });
}
