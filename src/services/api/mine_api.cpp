#include "services/api/mine_api.h"

#include "services/api/api_reply.h"

namespace {

const QString kRecord = QStringLiteral("ZadovodAvuVUD/userApplyRecord/");

void postWhole(const QString& path, bool withLoading, const ParamMap& params, QObject* context,
               MineApi::WholeReply onSuccess, MineApi::Failure onFailure)
{
    ApiReply::post(
        path, withLoading, params, context,
        [onSuccess = std::move(onSuccess)](const BaseResponse&, const QJsonObject& whole) {
            if (onSuccess)
                onSuccess(whole);
        },
        std::move(onFailure));
}

void postEnvelope(const QString& path, const ParamMap& params, QObject* context, MineApi::Envelope onSuccess,
                  MineApi::Failure onFailure)
{
    ApiReply::post(
        path, true, params, context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope);
        },
        std::move(onFailure));
}

// A capital-flow reply read whole as T; one that does not read runs no callback.
template <class T>
void postFunds(const QString& path, const ParamMap& params, QObject* context, std::function<void(const T&)> onSuccess,
               MineApi::Failure onFailure)
{
    ApiReply::post(
        path, false, params, context,
        [path, onSuccess = std::move(onSuccess), onFailure](const BaseResponse&, const QJsonObject& whole) {
            if (const auto reply = ApiReply::readObject<T>(whole, path, onFailure); reply && onSuccess)
                onSuccess(*reply);
        },
        onFailure);
}

}  // namespace

void MineApi::oneClickUpdate(QObject* context, Envelope onSuccess, Failure onFailure)
{
    postEnvelope(QStringLiteral("Customer/user/oneClickUpdate"), {}, context, std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryConfigure(const ParamMap& params, QObject* context, Data onSuccess, Failure onFailure)
{
    ApiReply::post(
        kRecord + QStringLiteral("recordPullList"), false, params, context,
        [onSuccess = std::move(onSuccess)](const BaseResponse& envelope, const QJsonObject&) {
            if (onSuccess)
                onSuccess(envelope.data);
        },
        std::move(onFailure));
}

void MineApi::queryFinanceRecord(const ParamMap& params, bool showLoading, QObject* context, WholeReply onSuccess,
                                 Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("queryRecord"), showLoading, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::submitFinancing(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("saveRecord"), true, params, context, std::move(onSuccess), std::move(onFailure));
}

void MineApi::changeContractRate(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("changeContractRate"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::renewalLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("renewalLevelRecord"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::queryStopLevelDetail(QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("queryStopLevelDetail"), true, {}, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::stopLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("stopLevelRecord"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::signLevelRecordDetail(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("signLevelRecordDetail"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::confirmSignLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess,
                                     Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("confirmSignLevelRecord"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::queryHisSignRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("queryHisSignRecord"), true, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::queryLastTradeDate(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure)
{
    postWhole(kRecord + QStringLiteral("queryLastTradeDate"), false, params, context, std::move(onSuccess),
              std::move(onFailure));
}

void MineApi::financeNoRemind(const ParamMap& params, QObject* context, Envelope onSuccess, Failure onFailure)
{
    postEnvelope(kRecord + QStringLiteral("levelRecordNotRemind"), params, context, std::move(onSuccess),
                 std::move(onFailure));
}

void MineApi::queryCashFlow(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure)
{
    postFunds<RespFundDetails>(QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), params, context,
                               std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryTradeYk(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure)
{
    postFunds<RespFundDetails>(QStringLiteral("ZadovodAvuVUD/trade/queryTradeYk"), params, context,
                               std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryTradeSxf(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure)
{
    postFunds<RespFundDetails>(QStringLiteral("ZadovodAvuVUD/trade/queryTradeSxf"), params, context,
                               std::move(onSuccess), std::move(onFailure));
}

void MineApi::queryCashFlowEquity(const ParamMap& params, QObject* context, FundTransferDetails onSuccess,
                                  Failure onFailure)
{
    postFunds<RespFundTransferDetails>(QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity"), params, context,
                                       std::move(onSuccess), std::move(onFailure));
}

void MineApi::transferAccount(const ParamMap& params, QObject* context, FundTransferDetails onSuccess,
                              Failure onFailure)
{
    postFunds<RespFundTransferDetails>(QStringLiteral("ZadovodAvuVUD/charge/queryUserTransfer"), params, context,
                                       std::move(onSuccess), std::move(onFailure));
}
