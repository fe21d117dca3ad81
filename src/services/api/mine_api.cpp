/*
 * Turns each account-area call into one POST and hands the caller's callbacks on to ApiCall,
 * keeping no state of its own between calls. Three local helpers fix the choices that the calls
 * share: postEnvelope for replies handed on as the envelope, submitEnvelope for the contract posts
 * that must not overlap, and postFunds for capital-flow replies read into a model. The finance
 * record query goes to ApiCall directly, because it alone reads a list. A public method therefore
 * mostly decides the path, the helper and the loading flag.
 */
#include "services/api/mine_api.h"

namespace {
namespace mine_api {

// Ends with a slash so that an action name can be appended directly: adding "queryRecord" gives
// "ZadovodAvuVUD/userApplyRecord/queryRecord".
const QString kRecord = QStringLiteral("ZadovodAvuVUD/userApplyRecord/");

// Repeated calls are not held back here, unlike in submitEnvelope, so a post that must not run
// twice at once belongs there instead.
void postEnvelope(QObject* context, const QString& path, bool withLoading, const ParamMap& params,
                  MineApi::Envelope onOk, ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, path, withLoading, params, ApiCall::envelope, std::move(onOk),
                                std::move(onFail));
}

// The financing contract's own posts: one of a kind at a time.
void submitEnvelope(QObject* context, const QString& path, const ParamMap& params, MineApi::Envelope onOk,
                    ApiCall::Failure onFail)
{
    // The loading flag is fixed to true, so every contract submission asks for the loading display
    // without its caller choosing.
    ApiCall::submit<BaseResponse>(context, path, true, params, ApiCall::envelope, std::move(onOk), std::move(onFail));
}

// T selects the reader as well as the callback type: ApiCall::whole reads the complete reply as T,
// not just its data. The loading flag is fixed to false for these record queries.
template <class T>
void postFunds(QObject* context, const QString& path, const ParamMap& params, ApiCall::Success<T> onOk,
               ApiCall::Failure onFail)
{
    ApiCall::post<T>(context, path, false, params, ApiCall::whole<T>, std::move(onOk), std::move(onFail));
}

}  // namespace mine_api
}  // namespace

// Lives under "Customer/user/", outside the kRecord prefix, so its path is written out in full.
void MineApi::oneClickUpdate(QObject* context, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, QStringLiteral("Customer/user/oneClickUpdate"), true, {}, std::move(onOk), std::move(onFail));
}

// The endpoint is named recordPullList, unlike the method. The caller gets the option lists
// unparsed, inside the envelope's data.
void MineApi::queryConfigure(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("recordPullList"), false, params, std::move(onOk),
                 std::move(onFail));
}

void MineApi::queryFinanceRecord(QObject* context, const ParamMap& params,
                                 ApiCall::Success<QList<RespFinanceRecord>> onOk, ApiCall::Failure onFail,
                                 bool withLoading)
{
    // Reads the data as a list of records even when the params name a single id, so a caller
    // asking for one application still receives a list.
    ApiCall::post<QList<RespFinanceRecord>>(context, mine_api::kRecord + QStringLiteral("queryRecord"), withLoading, params,
                                            ApiCall::dataList<RespFinanceRecord>, std::move(onOk), std::move(onFail));
}

// Creating an application goes through the one-at-a-time submit, since two overlapping posts could
// file it twice.
void MineApi::submitFinancing(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::submitEnvelope(context, mine_api::kRecord + QStringLiteral("saveRecord"), params, std::move(onOk), std::move(onFail));
}

void MineApi::changeContractRate(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::submitEnvelope(context, mine_api::kRecord + QStringLiteral("changeContractRate"), params, std::move(onOk), std::move(onFail));
}

void MineApi::renewalLevelRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::submitEnvelope(context, mine_api::kRecord + QStringLiteral("renewalLevelRecord"), params, std::move(onOk), std::move(onFail));
}

// Takes no params and sends an empty map. It only fetches the details, while stopLevelRecord posts
// the stop itself.
void MineApi::queryStopLevelDetail(QObject* context, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("queryStopLevelDetail"), true, {}, std::move(onOk),
                 std::move(onFail));
}

void MineApi::stopLevelRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::submitEnvelope(context, mine_api::kRecord + QStringLiteral("stopLevelRecord"), params, std::move(onOk), std::move(onFail));
}

// Fetches what is to be signed through the plain post; the signature is sent separately by
// confirmSignLevelRecord, which uses the guarded submit.
void MineApi::signLevelRecordDetail(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("signLevelRecordDetail"), true, params, std::move(onOk),
                 std::move(onFail));
}

void MineApi::confirmSignLevelRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::submitEnvelope(context, mine_api::kRecord + QStringLiteral("confirmSignLevelRecord"), params, std::move(onOk),
                   std::move(onFail));
}

void MineApi::queryHisSignRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("queryHisSignRecord"), true, params, std::move(onOk),
                 std::move(onFail));
}

// Passes false for loading, as queryConfigure does, whereas the other envelope queries here pass
// true.
void MineApi::queryLastTradeDate(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("queryLastTradeDate"), false, params, std::move(onOk),
                 std::move(onFail));
}

// The endpoint is levelRecordNotRemind, so a search for the method name does not find the path. It
// uses the plain post, so the one-at-a-time rule does not cover it.
void MineApi::financeNoRemind(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail)
{
    mine_api::postEnvelope(context, mine_api::kRecord + QStringLiteral("levelRecordNotRemind"), true, params, std::move(onOk),
                 std::move(onFail));
}

void MineApi::queryCashFlow(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                            ApiCall::Failure onFail)
{
    mine_api::postFunds<RespFundDetails>(context, QStringLiteral("ZadovodAvuVUD/charge/queryUserCashFlow"), params,
                               std::move(onOk), std::move(onFail));
}

void MineApi::queryTradeYk(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                           ApiCall::Failure onFail)
{
    mine_api::postFunds<RespFundDetails>(context, QStringLiteral("ZadovodAvuVUD/trade/queryTradeYk"), params, std::move(onOk),
                               std::move(onFail));
}

void MineApi::queryTradeSxf(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                            ApiCall::Failure onFail)
{
    mine_api::postFunds<RespFundDetails>(context, QStringLiteral("ZadovodAvuVUD/trade/queryTradeSxf"), params,
                               std::move(onOk), std::move(onFail));
}

// Delivers RespFundTransferDetails instead of the RespFundDetails of the three queries above, so
// its callback cannot be shared with theirs.
void MineApi::queryCashFlowEquity(QObject* context, const ParamMap& params,
                                  ApiCall::Success<RespFundTransferDetails> onOk, ApiCall::Failure onFail)
{
    mine_api::postFunds<RespFundTransferDetails>(context, QStringLiteral("ZadovodAvuVUD/charge/queryCashFlowEquity"), params,
                                       std::move(onOk), std::move(onFail));
}

// Despite its name this posts to queryUserTransfer and reads back transfer records, which is why
// it goes through postFunds and not the guarded submit.
void MineApi::transferAccount(QObject* context, const ParamMap& params,
                              ApiCall::Success<RespFundTransferDetails> onOk, ApiCall::Failure onFail)
{
    mine_api::postFunds<RespFundTransferDetails>(context, QStringLiteral("ZadovodAvuVUD/charge/queryUserTransfer"), params,
                                       std::move(onOk), std::move(onFail));
}
