#include "services/api/market_api.h"

#include <QJsonDocument>
#include <QPointer>

#include "common/json_reader.h"
#include "utils/common/console.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"
#include "utils/http/http_manager.h"

namespace {

// Reads a successful envelope's whole reply as T; a reply that does not fit runs no callback.
template <class T>
std::optional<T> readReply(const QJsonValue& body)
{
    if (!body.isObject())
        return std::nullopt;
    QString why;
    auto value = JsonReader::readObject<T>(body.toObject(), &why);
    if (!value)
        Console::print(QStringLiteral("reply does not read: ") + why);
    return value;
}

}  // namespace

void MarketApi::queryRate(QObject* context, std::function<void(const RespRate&)> onSuccess,
                          std::function<void(const BaseResponse&)> onError)
{
    HttpManager::getInstance().post(
        QStringLiteral("ZadovodAvuVUD/trade/queryRate"), false, {}, context,
        [onSuccess = std::move(onSuccess), onError = std::move(onError)](const QJsonValue& body) {
            const BaseResponse envelope = BaseResponse::fromBody(body);
            if (!envelope.isOk()) {
                FileHelpers::writeFile(QStringLiteral("查询汇率失败"));
                if (onError)
                    onError(envelope);
                return;
            }
            if (const auto rate = readReply<RespRate>(body)) {
                FileHelpers::writeFile(QStringLiteral("查询汇率成功"));
                if (onSuccess)
                    onSuccess(*rate);
            }
        });
}

void MarketApi::queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), false, {}, context,
                                    [onSuccess = std::move(onSuccess)](const QJsonValue& body) {
                                        const BaseResponse envelope = BaseResponse::fromBody(body);
                                        if (!envelope.isOk()) {
                                            FileHelpers::writeFile(QStringLiteral("股票市场失败"));
                                            return;
                                        }
                                        if (const auto markets = readReply<RespStockMarket>(body)) {
                                            FileHelpers::writeFile(QStringLiteral("股票市场成功"));
                                            if (onSuccess)
                                                onSuccess(*markets);
                                        }
                                    });
}

void MarketApi::getStockIndex(QObject* context, std::function<void(const RespStockIndex&)> onSuccess)
{
    bool deliveredFromCache = false;
    if (const std::optional<QString> cached = FileUtil::getResultFromCache()) {
        Console::print(QStringLiteral("使用缓存"));
        QString why;
        const auto object = JsonReader::parseObject(cached->toUtf8(), &why);
        std::optional<RespStockIndex> universe;
        if (object)
            universe = JsonReader::readObject<RespStockIndex>(*object, &why);
        if (universe) {
            deliveredFromCache = true;
            if (onSuccess)
                onSuccess(*universe);
        } else {
            Console::print(QStringLiteral("cache ignored: ") + why);
        }
    }
    HttpManager::getInstance().post(
        QStringLiteral("ZadovodAvuVUD/stock/index"), false, {}, context,
        [deliveredFromCache, onSuccess = std::move(onSuccess)](const QJsonValue& body) {
            // The reply is read as the universe first; a client failure envelope (no text code,
            // no list) does not read and ends here without a log line.
            const auto universe = readReply<RespStockIndex>(body);
            if (!universe)
                return;
            if (!universe->isOk()) {
                FileHelpers::writeFile(QStringLiteral("股票列表失败"));
                return;
            }
            FileHelpers::writeFile(QStringLiteral("股票列表成功"));
            FileUtil::writeToFile(QString::fromUtf8(QJsonDocument(universe->toJson()).toJson(QJsonDocument::Compact)));
            if (deliveredFromCache)
                return;
            Console::print(QStringLiteral("使用接口"));
            if (onSuccess)
                onSuccess(*universe);
        });
}
