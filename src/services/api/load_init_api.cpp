/*
 * Fetches the start-up lists with a GET and unwraps a reply whose content lies one level deeper
 * than data. The caller's callbacks are wrapped, so the outcome is in the log file before the
 * caller hears of it.
 */
#include "services/api/load_init_api.h"

#include "utils/database/file_helpers.h"

namespace {
namespace load_init_api {

std::optional<LoadInitConfig> innerData(const BaseResponse& envelope, const QJsonObject&, QString* why)
{
    // toObject gives an empty object when data is null, a list or a text, so the lookup yields
    // undefined and the check below catches those cases too.
    const QJsonValue inner = envelope.data.toObject().value(QStringLiteral("data"));
    if (!inner.isObject()) {
        *why = QStringLiteral("no object under data.data");
        return std::nullopt;
    }
    return JsonReader::readObject<LoadInitConfig>(inner.toObject(), why);
}

}  // namespace load_init_api
}  // namespace

void LoadInitApi::getLoadConfigInfo(QObject* context, ApiCall::Success<LoadInitConfig> onOk, ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("Customer/openaccount/v1/loadSelectList");
    ApiCall::get(context, ApiCall::Base::Rest, path, false, {},
                 ApiCall::reply<LoadInitConfig>(
                     path, load_init_api::innerData,
                     [onOk = std::move(onOk)](const LoadInitConfig& config) {
                         FileHelpers::writeFile(QStringLiteral("获取配置成功"));
                         if (onOk)
                             onOk(config);
                     },
                     [onFail = std::move(onFail)](const BaseResponse& failure) {
                         // Also runs for a successful reply without data.data, since unfit reports
                         // through this callback.
                         FileHelpers::writeFile(QStringLiteral("获取配置失败"));
                         if (onFail)
                             onFail(failure);
                     }));
}
