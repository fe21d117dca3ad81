#include "services/api/market_api.h"

#include <QJsonDocument>
#include <QPointer>

#include "services/api/api_reply.h"
#include "services/api/reply_sequence.h"
#include "utils/common/console.h"
#include "utils/common/json_reader.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"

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
            if (const auto rate = ApiReply::readObject<RespRate>(body, QStringLiteral("ZadovodAvuVUD/trade/queryRate"))) {
                FileHelpers::writeFile(QStringLiteral("查询汇率成功"));
                if (onSuccess)
                    onSuccess(*rate);
            }
        });
}

void MarketApi::queryMarkets(QObject* context, std::function<void(const RespStockMarket&)> onSuccess,
                             std::function<void(const BaseResponse&)> onFailure)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), false, {}, context,
                                    [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const QJsonValue& body) {
                                        const BaseResponse envelope = BaseResponse::fromBody(body);
                                        if (!envelope.isOk()) {
                                            FileHelpers::writeFile(QStringLiteral("股票市场失败"));
                                            if (onFailure)
                                                onFailure(envelope);
                                            return;
                                        }
                                        if (const auto markets = ApiReply::readObject<RespStockMarket>(body, QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), onFailure)) {
                                            FileHelpers::writeFile(QStringLiteral("股票市场成功"));
                                            if (onSuccess)
                                                onSuccess(*markets);
                                        }
                                    });
}

void MarketApi::getStockIndex(QObject* context, std::function<void(const RespStockIndex&)> onSuccess,
                              std::function<void(const BaseResponse&)> onFailure)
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
    // Once a cached copy serves this run, a failed fetch only concerns the next start.
    const Failure failed = deliveredFromCache ? Failure() : std::move(onFailure);
    HttpManager::getInstance().post(
        QStringLiteral("ZadovodAvuVUD/stock/index"), false, {}, context,
        [deliveredFromCache, onSuccess = std::move(onSuccess), failed](const QJsonValue& body) {
            // The reply is read as the universe first. The client failure envelope (no answer, no
            // text code, no list) does not read and ends here without a log line.
            const BaseResponse envelope = BaseResponse::fromBody(body);
            if (envelope.code == BaseResponse::kClientFailureCode) {
                if (failed)
                    failed(envelope);
                return;
            }
            const auto universe = ApiReply::readObject<RespStockIndex>(body, QStringLiteral("ZadovodAvuVUD/stock/index"), failed);
            if (!universe)
                return;
            if (!universe->isOk()) {
                FileHelpers::writeFile(QStringLiteral("股票列表失败"));
                if (failed)
                    failed(envelope);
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

namespace {

ReplySequence& quoteSequence()
{
    static ReplySequence sequence;
    return sequence;
}

// "isDelay" of every quote request: 0 while the user's quotes are delayed (the preference
// "is_delay_market" true, also when never set), 1 when they are real-time.
qint64 delayFlag()
{
    return PrefKeys::isDelayMarket.get() ? 0 : 1;
}

void quoteGet(QObject* context, const QString& path, bool withLoading, const ParamMap& query,
              HttpManager::ReplyCallback done)
{
    HttpManager::getQuoteInstance()
        .get(path, withLoading, query, HttpManager::ReplyType::Json, context, std::move(done));
}

}  // namespace

void MarketApi::getStockTick(QObject* context, const QString& contractNo, qint64 businType,
                             std::function<void(const RespStockTick&)> onSuccess, Failure onFailure, bool withLoading)
{
    ReqStockTick request;
    request.isDelay = delayFlag();
    request.businType = businType;
    request.contractNo = contractNo;
    const QString path = QStringLiteral("HqQueryApi/GetTick");
    quoteGet(context, path, withLoading, request.toJson(),
             quoteSequence().latestOnly(context, path + QLatin1Char('/') + contractNo,
                                        ApiReply::modelReply<RespStockTick>(path, std::move(onSuccess), std::move(onFailure))));
}

void MarketApi::getKLineData(QObject* context, const ReqStockKLine& request,
                             std::function<void(const RespStockKLine&)> onSuccess, Failure onFailure)
{
    ReqStockKLine sent = request;
    sent.isDelay = delayFlag();
    const QString path = QStringLiteral("HqQueryApi/GetCurrentKline");
    quoteGet(context, path, true, sent.toJson(),
             quoteSequence().latestOnly(context, path,
                                        ApiReply::modelReply<RespStockKLine>(path, std::move(onSuccess), std::move(onFailure))));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& request,
                              std::function<void(const RespStockMinute&)> onSuccess, Failure onFailure)
{
    ReqStockMinute sent = request;
    sent.isDelay = delayFlag();
    const QString path = QStringLiteral("HqQueryApi/GetCurrentFenShi");
    quoteGet(context, path, true, sent.toJson(),
             quoteSequence().latestOnly(context, path,
                                        ApiReply::modelReply<RespStockMinute>(path, std::move(onSuccess), std::move(onFailure))));
}

void MarketApi::getTradeTime(QObject* context, const ReqTradeTime& request,
                             std::function<void(const BaseResponse&)> onSuccess)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime");
    HttpManager::getInstance().post(path, false, request.toJson(), context,
                                    quoteSequence().latestOnly(context, path, ApiReply::envelopeReply(std::move(onSuccess), {})));
}

void MarketApi::queryMarketSub(QObject* context, std::function<void(const RespSubStockMarket&)> onSuccess,
                               Failure onFailure)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/user/queryUserSub");
    HttpManager::getInstance().post(
        path, false, {}, context,
        quoteSequence().latestOnly(context, path,
                                   ApiReply::modelReply<RespSubStockMarket>(path, std::move(onSuccess), std::move(onFailure))));
}

bool MarketApi::isBusinessOK(const QJsonObject& reply)
{
    const QJsonValue code = reply.value(QStringLiteral("code"));
    return (code.isString() && code.toString() == QLatin1String("0")) || (code.isDouble() && code.toDouble() == 0);
}

void MarketApi::getStockMarketIndex(QObject* context, std::function<void(const RespStockMarketIndex&)> onSuccess)
{
    ReqStockMarketIndex request;
    request.isDelay = delayFlag();
    const QString path = QStringLiteral("HqQueryApi/GetStockMainMsg");
    HttpManager::ReplyCallback done = [path, onSuccess = std::move(onSuccess)](const QJsonValue& body) {
        if (!BaseResponse::fromBody(body).isOk()) {
            FileHelpers::writeFile(QStringLiteral("调取获取主页行情失败"));
            return;
        }
        FileHelpers::writeFile(QStringLiteral("调取获取主页行情成功"));
        if (const auto indexes = ApiReply::readObject<RespStockMarketIndex>(body, path); indexes && onSuccess)
            onSuccess(*indexes);
    };
    quoteGet(context, path, false, request.toJson(), quoteSequence().latestOnly(context, path, std::move(done)));
}

void MarketApi::getOptionalStockList(QObject* context, std::function<void(const RespOptionalList&)> onSuccess)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity");
    HttpManager::getInstance().post(
        path, false, {}, context,
        quoteSequence().latestOnly(context, path, ApiReply::modelReply<RespOptionalList>(path, std::move(onSuccess), {})));
}

void MarketApi::isStockOptional(QObject* context, const ReqIsOptional& request,
                                std::function<void(const BaseResponse&)> onSuccess)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryHaveAddOptionalCommodity");
    // One screen may ask about several stocks at once (a list marking its rows): each stock's
    // answer stands on its own, only a newer question about the same stock supersedes it.
    const QString target = QStringLiteral("%1/%2/%3").arg(path).arg(request.types).arg(request.id);
    HttpManager::getInstance().post(path, false, request.toJson(), context,
                                    quoteSequence().latestOnly(context, target, ApiReply::envelopeReply(std::move(onSuccess), {})));
}

void MarketApi::addStockOptional(QObject* context, const ReqAddOptional& request,
                                 std::function<void(const BaseResponse&)> onSuccess)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity"), true, request.toJson(),
                                    context, ApiReply::envelopeReply(std::move(onSuccess), {}));
}

void MarketApi::deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    std::function<void(const BaseResponse&)> onSuccess)
{
    HttpManager::getInstance().post(QStringLiteral("ZadovodAvuVUD/trade/deleteOptionalCommodity"), true,
                                    request.toJson(), context, ApiReply::envelopeReply(std::move(onSuccess), {}));
}
