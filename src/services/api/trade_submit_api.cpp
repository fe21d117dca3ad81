/*
 * Sends the requests that move money, or prepare for it, through ApiCall. The picture goes by
 * upload, the withdrawable amount by post, and the notice, withdrawal and exchange by submit. The
 * first two read the reply's data into a model, while the submitted ones take the envelope as it
 * came. The class keeps no state, so nothing here enforces an order between the calls.
 */
#include "services/api/trade_submit_api.h"

void TradeSubmitApi::getUploadPicture(QObject* context, const QString& filePath,
                                      ApiCall::Success<RespUploadPicture> onOk, ApiCall::Failure onFail)
{
    // Held in a local because both the upload and its reply handler take the path.
    const QString path = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
    ApiCall::upload(context, path, filePath, QString(),
                    ApiCall::reply<RespUploadPicture>(path, ApiCall::dataObject<RespUploadPicture>, std::move(onOk),
                                                      std::move(onFail)));
}

void TradeSubmitApi::getOfflineGolden(QObject* context, const ReqTradeOfflineGolden& request,
                                      ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail)
{
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/charge/xianxia"), true, request.toJson(),
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}

void TradeSubmitApi::queryCanCashMoney(QObject* context, const ParamMap& params, ApiCall::Success<FxCashModel> onOk,
                                       ApiCall::Failure onFail)
{
    ApiCall::post<FxCashModel>(context, QStringLiteral("ZadovodAvuVUD/charge/queryWithdrawalInterest"), false, params,
                               ApiCall::dataObject<FxCashModel>, std::move(onOk), std::move(onFail));
}

void TradeSubmitApi::cash(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                          ApiCall::Failure onFail)
{
    // The params are passed on as the caller built them, so "money" keeps its JSON type: a text
    // stays a text and a number stays a number.
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/charge/withdrawal"), true, params,
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}

void TradeSubmitApi::exchange(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                              ApiCall::Failure onFail)
{
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/charge/exchangeCurrency"), true, params,
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}
