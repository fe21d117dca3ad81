#include "services/api/market_api.h"

#include <utility>

#include <QPointer>

#include "common/json_reader.h"
#include "common/services_config.h"
#include "services/api/api_reply.h"
#include "services/api/reply_sequence.h"
#include "services/api/stock_index_cache.h"
#include "utils/common/console.h"
#include "utils/database/file_helpers.h"
#include "utils/http/http_manager.h"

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

namespace {

const QString kStockIndexPath = QStringLiteral("ZadovodAvuVUD/stock/index");

// One load of the universe: the server's reply and the cache file are awaited side by side, and
// whichever answers first waits for the cache to settle, so that a readable cache serves this
// run and the fresh reply only the next one.
struct UniverseLoad {
    std::function<void(RespStockIndex&&)> onSuccess;
    MarketApi::Failure onFailure;
    // The caller's context; answers that come back from the cache's thread check it themselves.
    bool bound = false;
    QPointer<QObject> context;
    bool cacheSettled = false;
    bool deliveredFromCache = false;
    std::optional<QJsonValue> parkedReply;

    bool callerAlive() const { return !bound || context; }
};

void takeFreshUniverse(const std::shared_ptr<UniverseLoad>& load, const QJsonValue& body)
{
    // Once a cached copy serves this run, a failed fetch only concerns the next start.
    const MarketApi::Failure failed = load->deliveredFromCache ? MarketApi::Failure() : load->onFailure;
    // The reply is read as the universe first. The client failure envelope (no answer, no text
    // code, no list) does not read and ends here without a log line.
    const BaseResponse envelope = BaseResponse::fromBody(body);
    if (envelope.code == BaseResponse::kClientFailureCode) {
        if (failed)
            failed(envelope);
        return;
    }
    // Read, checked and cached on the cache's thread; handed back only when no cached copy serves.
    StockIndexCache::store(body, !load->deliveredFromCache, [load, failed, envelope](StockIndexCache::Stored&& stored) {
        switch (stored.outcome) {
        case StockIndexCache::Stored::Outcome::Unreadable:
            ApiReply::unfit(kStockIndexPath, stored.error, load->callerAlive() ? failed : MarketApi::Failure());
            return;
        case StockIndexCache::Stored::Outcome::Failed:
            FileHelpers::writeFile(QStringLiteral("股票列表失败"));
            if (failed && load->callerAlive())
                failed(envelope);
            return;
        case StockIndexCache::Stored::Outcome::Success:
            FileHelpers::writeFile(QStringLiteral("股票列表成功"));
            if (!stored.universe || !load->callerAlive())
                return;
            Console::print(QStringLiteral("使用接口"));
            if (load->onSuccess)
                load->onSuccess(std::move(*stored.universe));
            return;
        }
    });
}

}  // namespace

void MarketApi::getStockIndex(QObject* context, std::function<void(RespStockIndex&&)> onSuccess,
                              std::function<void(const BaseResponse&)> onFailure)
{
    auto load = std::make_shared<UniverseLoad>();
    load->onSuccess = std::move(onSuccess);
    load->onFailure = std::move(onFailure);
    load->bound = context != nullptr;
    load->context = context;
    // The request goes out first; the cache is read afterwards, off the UI thread.
    HttpManager::getInstance().post(kStockIndexPath, false, {}, context, [load](const QJsonValue& body) {
        if (!load->cacheSettled) {
            load->parkedReply = body;
            return;
        }
        takeFreshUniverse(load, body);
    });
    StockIndexCache::load(context, [load](StockIndexCache::Loaded&& cached) {
        if (cached.found) {
            Console::print(QStringLiteral("使用缓存"));
            if (cached.universe) {
                load->deliveredFromCache = true;
                if (load->onSuccess)
                    load->onSuccess(std::move(*cached.universe));
            } else {
                Console::print(QStringLiteral("cache ignored: ") + cached.error);
            }
        }
        load->cacheSettled = true;
        if (load->parkedReply) {
            const QJsonValue body = *std::exchange(load->parkedReply, std::nullopt);
            takeFreshUniverse(load, body);
        }
    });
}

namespace {

ReplySequence& quoteSequence()
{
    static ReplySequence sequence;
    return sequence;
}

void quoteGet(QObject* context, const QString& path, bool withLoading, const ParamMap& query,
              HttpManager::ReplyCallback done)
{
    HttpManager::getInstance(ServicesConfig::quoteApiBaseUrl)
        .get(path, withLoading, query, HttpManager::ReplyType::Json, context, std::move(done));
}

}  // namespace

void MarketApi::getStockTick(QObject* context, const QString& contractNo, qint64 businType,
                             std::function<void(const RespStockTick&)> onSuccess, Failure onFailure, bool withLoading)
{
    ReqStockTick request;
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
    const QString path = QStringLiteral("HqQueryApi/GetCurrentKline");
    quoteGet(context, path, true, request.toJson(),
             quoteSequence().latestOnly(context, path,
                                        ApiReply::modelReply<RespStockKLine>(path, std::move(onSuccess), std::move(onFailure))));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& request,
                              std::function<void(const RespStockMinute&)> onSuccess, Failure onFailure)
{
    const QString path = QStringLiteral("HqQueryApi/GetCurrentFenShi");
    quoteGet(context, path, true, request.toJson(),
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
    request.isDelay = QuoteDelay::isDelay();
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
    HttpManager::getInstance().post(path, false, request.toJson(), context,
                                    quoteSequence().latestOnly(context, path, ApiReply::envelopeReply(std::move(onSuccess), {})));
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
