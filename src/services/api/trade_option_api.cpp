/*
 * Queries option contracts and uploads files for them. The calls differ mainly in the reader given
 * to ApiCall: dataList for the two lists, dataObject where data is a single object, envelope where
 * the caller wants the whole reply. Unlike the lists of TradeInfoApi, no ticket is taken, so a
 * newer load does not silence an older one.
 */
#include "services/api/trade_option_api.h"

void TradeOptionApi::getOptionList(QObject* context, const RepTradeOption& request, Contracts onOk,
                                   ApiCall::Failure onFail, bool withLoading)
{
    ApiCall::post<QList<TradeOptionModel>>(context, QStringLiteral("ZadovodAvuVUD/trade/getUsersOption"), withLoading,
                                           request.toJson(), ApiCall::dataList<TradeOptionModel>, std::move(onOk),
                                           std::move(onFail));
}

void TradeOptionApi::getHistoryOptionList(QObject* context, const ParamMap& params, Contracts onOk,
                                          ApiCall::Failure onFail, bool withLoading)
{
    // Rows are read into the same model as in getOptionList, so one Contracts callback type serves
    // both lists.
    ApiCall::post<QList<TradeOptionModel>>(context, QStringLiteral("ZadovodAvuVUD/trade/getEndUsersOption"), withLoading,
                                           params, ApiCall::dataList<TradeOptionModel>, std::move(onOk),
                                           std::move(onFail));
}

void TradeOptionApi::optionDetail(QObject* context, const ParamMap& params, ApiCall::Success<TradeOptionModel> onOk,
                                  ApiCall::Failure onFail)
{
    ApiCall::post<TradeOptionModel>(context, QStringLiteral("ZadovodAvuVUD/trade/getUsersOptionInfo"), true, params,
                                    ApiCall::dataObject<TradeOptionModel>, std::move(onOk), std::move(onFail));
}

void TradeOptionApi::uploadPDF(QObject* context, const QString& filePath, const QString& fileName,
                               ApiCall::Success<RespUploadPicture> onOk, ApiCall::Failure onFail)
{
    const QString path = QStringLiteral("ZadovodAvuVUD/upload/uploadFile");
    // upload takes a single reply handler, so ApiCall::reply first joins the reader and both
    // callbacks into one. path is a variable because the request and its reply handler must name
    // the same endpoint.
    ApiCall::upload(context, path, filePath, fileName,
                    ApiCall::reply<RespUploadPicture>(path, ApiCall::dataObject<RespUploadPicture>, std::move(onOk),
                                                      std::move(onFail)));
}

void TradeOptionApi::optionUpload(QObject* context, const AddOptionFile& request, ApiCall::Success<BaseResponse> onOk,
                                  ApiCall::Failure onFail)
{
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/option/addOptionFile"), true, request.toJson(),
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}
