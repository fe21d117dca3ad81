#include "services/api/market_api.h"

#include <optional>
#include <utility>

#include <QFileInfo>
#include <QPointer>

#include "utils/common/json_reader.h"
#include "services/api/reply_sequence.h"
#include "services/api/stock_index_cache.h"
#include "utils/common/console.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {
namespace market_api {

ReplySequence& quoteSequence()
{
    static ReplySequence sequence;
    return sequence;
}

// A reference-data call writes one log-file line for its outcome before the caller hears of it.
template <class T>
ApiCall::Success<T> loggedOk(const QString& line, ApiCall::Success<T> onOk)
{
    return [line, onOk = std::move(onOk)](const T& model) {
        FileHelpers::writeFile(line);
        if (onOk)
            onOk(model);
    };
}

ApiCall::Failure loggedFail(const QString& line, ApiCall::Failure onFail)
{
    return [line, onFail = std::move(onFail)](const BaseResponse& failure) {
        // A reply that does not read is not the server's failure: it leaves no log-file line.
        if (failure.detail.isEmpty())
            FileHelpers::writeFile(line);
        if (onFail)
            onFail(failure);
    };
}

// "isDelay" of every quote request: 0 while the user's quotes are delayed (the preference
// "is_delay_market" true, also when never set), 1 when they are real-time.
qint64 delayFlag()
{
    return PrefKeys::isDelayMarket.get() ? 0 : 1;
}

// A quote GET whose reply, the whole map read as T, reaches the caller only while it is the
// newest load of `target` for the asking object. The request goes with the user's delay flag.
template <class Req, class T>
void latestQuote(QObject* context, const QString& path, const QString& target, bool withLoading, Req request,
                 ApiCall::Success<T> onOk, ApiCall::Failure onFail)
{
    request.isDelay = delayFlag();
    ApiCall::get(context, ApiCall::Base::Quote, path, withLoading, request.toJson(),
                 quoteSequence().latestOnly(context, target,
                                            ApiCall::reply<T>(path, ApiCall::whole<T>, std::move(onOk),
                                                              std::move(onFail))));
}

// A POST whose reply, read by `read`, reaches the caller only while it is the newest load of
// `target` for the asking object.
template <class T>
void latestPost(QObject* context, const QString& path, const QString& target, ParamMap params,
                std::type_identity_t<ApiCall::Reader<T>> read, ApiCall::Success<T> onOk, ApiCall::Failure onFail)
{
    ApiCall::post(context, path, false, std::move(params),
                  quoteSequence().latestOnly(context, target,
                                             ApiCall::reply<T>(path, std::move(read), std::move(onOk),
                                                               std::move(onFail))));
}

}  // namespace market_api
}  // namespace

void MarketApi::queryRate(QObject* context, ApiCall::Success<RespRate> onOk, ApiCall::Failure onFail)
{
    ApiCall::post<RespRate>(context, QStringLiteral("ZadovodAvuVUD/trade/queryRate"), false, {},
                            ApiCall::whole<RespRate>, market_api::loggedOk(QStringLiteral("查询汇率成功"), std::move(onOk)),
                            market_api::loggedFail(QStringLiteral("查询汇率失败"), std::move(onFail)));
}

void MarketApi::queryMarkets(QObject* context, ApiCall::Success<RespStockMarket> onOk, ApiCall::Failure onFail)
{
    ApiCall::post<RespStockMarket>(context, QStringLiteral("ZadovodAvuVUD/trade/queryMarkets"), false, {},
                                   ApiCall::whole<RespStockMarket>,
                                   market_api::loggedOk(QStringLiteral("股票市场成功"), std::move(onOk)),
                                   market_api::loggedFail(QStringLiteral("股票市场失败"), std::move(onFail)));
}

namespace {
namespace market_api {

const QString kStockIndexPath = QStringLiteral("ZadovodAvuVUD/stock/index");

// One load of the universe: the cache file first, then the server's reply, which serves this run
// only when no readable cache did and otherwise rewrites the cache for the next one.
struct UniverseLoad {
    std::function<void(RespStockIndex&&)> onSuccess;
    ApiCall::Failure onFailure;
    std::function<void()> onReading;
    // The caller's context; answers that come back from the cache's thread check it themselves.
    bool bound = false;
    QPointer<QObject> context;
    bool deliveredFromCache = false;
    // The digest of the reply the delivered cached copy was made from, when it is known.
    QByteArray cacheMadeFrom;
    // The cache has answered; the server's answer waits for it when it came first.
    bool cacheAnswered = false;
    std::optional<std::pair<QByteArray, std::optional<BaseResponse>>> earlyReply;

    bool callerAlive() const { return !bound || context; }
};

void takeFreshUniverse(const std::shared_ptr<UniverseLoad>& load, const QByteArray& text,
                       const std::optional<BaseResponse>& clientFailure)
{
    // Once a cached copy serves this run, a failed fetch only concerns the next start.
    const ApiCall::Failure failed = load->deliveredFromCache ? ApiCall::Failure() : load->onFailure;
    // The client failure (no answer, a reply that is no JSON object) ends here without a log line.
    if (clientFailure) {
        if (failed)
            failed(*clientFailure);
        return;
    }
    if (!load->deliveredFromCache && load->onReading && load->callerAlive())
        std::exchange(load->onReading, {})();
    // Read, checked and cached on the cache's thread; handed back only when no cached copy serves.
    StockIndexCache::store(text, !load->deliveredFromCache, load->cacheMadeFrom,
                           [load, failed](StockIndexCache::Stored&& stored) {
        switch (stored.outcome) {
        case StockIndexCache::Stored::Outcome::Unreadable:
            ApiCall::unfit(kStockIndexPath, stored.error, load->callerAlive() ? failed : ApiCall::Failure());
            return;
        case StockIndexCache::Stored::Outcome::Failed:
            FileHelpers::writeFile(QStringLiteral("股票列表失败"));
            if (failed && load->callerAlive())
                failed(stored.envelope);
            return;
        case StockIndexCache::Stored::Outcome::Unchanged:
            // The same success as the reply the cache was made from, already delivered from it.
            FileHelpers::writeFile(QStringLiteral("股票列表成功"));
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

}  // namespace market_api
}  // namespace

void MarketApi::getStockIndex(QObject* context, std::function<void(RespStockIndex&&)> onOk, ApiCall::Failure onFail,
                              std::function<void()> onReading)
{
    auto load = std::make_shared<market_api::UniverseLoad>();
    load->onSuccess = std::move(onOk);
    load->onFailure = std::move(onFail);
    load->onReading = std::move(onReading);
    load->bound = context != nullptr;
    load->context = context;
    auto ask = [context, load] {
        // The reply is read as text on the cache's thread, never decoded into a document here.
        ApiCall::postForText(context, market_api::kStockIndexPath, {},
                             [load](const QByteArray& text, const std::optional<BaseResponse>& clientFailure) {
                                 if (!load->cacheAnswered)
                                     load->earlyReply.emplace(text, clientFailure);
                                 else
                                     market_api::takeFreshUniverse(load, text, clientFailure);
                             });
    };
    // Without a cache on disk the start waits on the server's reply, so the request goes out at
    // once, beside the cache's read off the UI thread, and not on a later turn of the event loop
    // (on a display that turn paints the first window). With one, the cached copy serves this run
    // as soon as it is read, and the fresh one is asked for only then: its 2.3 MB arriving while
    // the cache is read and filed made that start about a sixth slower and its peak 6 MiB higher.
    // The fresh reply is taken only after the cache has answered (it then serves the run only
    // when no cached copy did).
    const bool cacheOnDisk = QFileInfo::exists(FileUtil::cacheFilePath());
    if (!cacheOnDisk)
        ask();
    if (cacheOnDisk && load->onReading)
        std::exchange(load->onReading, {})();
    StockIndexCache::load(context, [load, ask, cacheOnDisk](StockIndexCache::Loaded&& cached) {
        load->cacheAnswered = true;
        if (cached.found) {
            Console::print(QStringLiteral("使用缓存"));
            if (cached.universe) {
                load->deliveredFromCache = true;
                load->cacheMadeFrom = cached.madeFrom;
                if (load->onSuccess)
                    load->onSuccess(std::move(*cached.universe));
            } else {
                Console::print(QStringLiteral("cache ignored: ") + cached.error);
            }
        }
        if (!load->callerAlive())
            return;
        if (cacheOnDisk) {
            ask();
            return;
        }
        if (!load->earlyReply)
            return;
        const auto [text, clientFailure] = *std::exchange(load->earlyReply, std::nullopt);
        market_api::takeFreshUniverse(load, text, clientFailure);
    });
}

void MarketApi::getStockTick(QObject* context, const ReqStockTick& request, ApiCall::Success<RespStockTick> onOk,
                             ApiCall::Failure onFail, bool withLoading)
{
    const QString path = QStringLiteral("HqQueryApi/GetTick");
    market_api::latestQuote(context, path, path + QLatin1Char('/') + request.contractNo, withLoading, request, std::move(onOk),
                std::move(onFail));
}

void MarketApi::getKLineData(QObject* context, const ReqStockKLine& request, ApiCall::Success<RespStockKLine> onOk,
                             ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("HqQueryApi/GetCurrentKline");
    market_api::latestQuote(context, path, path, true, request, std::move(onOk), std::move(onFail));
}

void MarketApi::getMinuteData(QObject* context, const ReqStockMinute& request, ApiCall::Success<RespStockMinute> onOk,
                              ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("HqQueryApi/GetCurrentFenShi");
    market_api::latestQuote(context, path, path, true, request, std::move(onOk), std::move(onFail));
}

void MarketApi::getTradeTime(QObject* context, const ReqTradeTime& request, ApiCall::Success<BaseResponse> onOk,
                             ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryCommodityOpenTime");
    market_api::latestPost<BaseResponse>(context, path, path, request.toJson(), ApiCall::envelope, std::move(onOk),
                             std::move(onFail));
}

void MarketApi::queryMarketSub(QObject* context, ApiCall::Success<RespSubStockMarket> onOk, ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/user/queryUserSub");
    market_api::latestPost<RespSubStockMarket>(context, path, path, {}, ApiCall::whole<RespSubStockMarket>, std::move(onOk),
                                   std::move(onFail));
}

bool MarketApi::isBusinessOK(const QJsonObject& reply)
{
    const QJsonValue code = reply.value(QStringLiteral("code"));
    return (code.isString() && code.toString() == QLatin1String("0")) || (code.isDouble() && code.toDouble() == 0);
}

void MarketApi::getStockMarketIndex(QObject* context, ApiCall::Success<RespStockMarketIndex> onOk,
                                    ApiCall::Failure onFail)
{
    ReqStockMarketIndex request;
    request.isDelay = market_api::delayFlag();
    const QString path = QStringLiteral("HqQueryApi/GetStockMainMsg");
    // The log-file line follows the envelope alone: a success that then does not read still
    // counts as fetched.
    HttpManager::ReplyCallback done =
        [path, read = ApiCall::reply<RespStockMarketIndex>(path, ApiCall::whole<RespStockMarketIndex>, std::move(onOk),
                                                           std::move(onFail))](const QJsonValue& body) {
            FileHelpers::writeFile(BaseResponse::fromBody(body).isOk() ? QStringLiteral("调取获取主页行情成功")
                                                                       : QStringLiteral("调取获取主页行情失败"));
            read(body);
        };
    ApiCall::get(context, ApiCall::Base::Quote, path, false, request.toJson(),
                 market_api::quoteSequence().latestOnly(context, path, std::move(done)));
}

void MarketApi::getOptionalStockList(QObject* context, ApiCall::Success<RespOptionalList> onOk,
                                     ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryUserOptionalCommodity");
    market_api::latestPost<RespOptionalList>(context, path, path, {}, ApiCall::whole<RespOptionalList>, std::move(onOk),
                                 std::move(onFail));
}

void MarketApi::isStockOptional(QObject* context, const ReqIsOptional& request, ApiCall::Success<BaseResponse> onOk,
                                ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/queryHaveAddOptionalCommodity");
    // One screen may ask about several stocks at once (a list marking its rows): each stock's
    // answer stands on its own, only a newer question about the same stock supersedes it.
    const QString target = QStringLiteral("%1/%2/%3").arg(path).arg(request.types).arg(request.id);
    market_api::latestPost<BaseResponse>(context, path, target, request.toJson(), ApiCall::envelope, std::move(onOk),
                             std::move(onFail));
}

void MarketApi::addStockOptional(QObject* context, const ReqAddOptional& request, ApiCall::Success<BaseResponse> onOk,
                                 ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/trade/addOptionalCommodity"), true,
                                request.toJson(), ApiCall::envelope, std::move(onOk), std::move(onFail));
}

void MarketApi::deleteStockOptional(QObject* context, const ReqDeleteOptional& request,
                                    ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/trade/deleteOptionalCommodity"), true,
                                request.toJson(), ApiCall::envelope, std::move(onOk), std::move(onFail));
}
