// The deposit list and the deal history of TradeInfoApi.
#include "services/api/trade_info_api.h"

#include "services/api/reply_sequence.h"
#include "utils/common/console.h"

namespace {
namespace trade_info_deal_api {

ReplySequence& dealSequence()
{
    static ReplySequence sequence;
    return sequence;
}

// Posts with a ticket and hands the reply on only while the ticket is still the newest.
void postNewest(QObject* context, const QString& path, bool withLoading, const ParamMap& params,
                HttpManager::ReplyCallback done)
{
    // One target per endpoint and caller: the history page's deal list and summary each keep their
    // own newest load.
    const ReplySequence::Ticket ticket = dealSequence().begin(context, path);
    ApiCall::post(context, path, withLoading, params,
                  [context, path, ticket, done = std::move(done)](const QJsonValue& body) {
                      if (!dealSequence().finish(context, path, ticket)) {
                          Console::print(QStringLiteral("reply of %1 dropped: a newer load was sent").arg(path));
                          return;
                      }
                      done(body);
                  });
}

// The summary's data: nullopt when null or absent, else a list of rows.
std::optional<std::optional<QList<StockHzInfoModel>>> summaryData(const BaseResponse& envelope, const QJsonObject&,
                                                                   QString* why)
{
    if (envelope.data.isNull() || envelope.data.isUndefined())
        return std::optional<QList<StockHzInfoModel>>();
    std::optional<QList<StockHzInfoModel>> rows = readModelList<StockHzInfoModel>(envelope.data, why);
    if (!rows)
        return std::nullopt;
    return rows;
}

}  // namespace trade_info_deal_api
}  // namespace

void TradeInfoApi::getGoldenList(QObject* context, ApiCall::Success<RespTradeGoldenList> onOk, Failure onFail)
{
    ApiCall::post<RespTradeGoldenList>(context, QStringLiteral("ZadovodAvuVUD/charge/queryExchangeCharge"), false, {},
                                       ApiCall::whole<RespTradeGoldenList>, std::move(onOk), std::move(onFail));
}

void TradeInfoApi::getOrderDealList(QObject* context, const ReqStockOrderDealList& request,
                                    ApiCall::Success<RespStockOrderDealList> onOk, Failure onFail, bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/stock/queryStockDeal");
    trade_info_deal_api::postNewest(context, path, withLoading, request.toJson(),
               ApiCall::reply<RespStockOrderDealList>(path, ApiCall::whole<RespStockOrderDealList>, std::move(onOk),
                                                      std::move(onFail)));
}

void TradeInfoApi::getHzOrderDealList(QObject* context, const ReqStockOrderHzList& request,
                                      ApiCall::Success<std::optional<QList<StockHzInfoModel>>> onOk,
                                      Failure onFail, bool withLoading)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/trade/getTradeTotal");
    trade_info_deal_api::postNewest(context, path, withLoading, request.toJson(),
               ApiCall::reply<std::optional<QList<StockHzInfoModel>>>(path, trade_info_deal_api::summaryData, std::move(onOk),
                                                                      std::move(onFail)));
}
