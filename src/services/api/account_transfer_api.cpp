/*
 * Sends the two calls of a transfer between accounts through the shared ApiCall pattern. The
 * account list is a plain post, while the transfer goes through the submit gate: a second transfer
 * started before the first is answered is dropped, and neither callback runs.
 */
#include "services/api/account_transfer_api.h"

void AccountTransferApi::getTransferList(QObject* context, const ParamMap& params,
                                         ApiCall::Success<QList<MyTransferListModel>> onOk, ApiCall::Failure onFail)
{
    // Null data reaches onOk as an empty list, not onFail.
    ApiCall::post<QList<MyTransferListModel>>(context, QStringLiteral("ZadovodAvuVUD/organ/queryOrganList"), false,
                                              params, ApiCall::dataList<MyTransferListModel>, std::move(onOk),
                                              std::move(onFail));
}

void AccountTransferApi::transferSubmit(QObject* context, const ReqAccountTransfer& request,
                                        ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail)
{
    // "innerTransefer" is the server's spelling.
    ApiCall::submit<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/organ/innerTransefer"), true, request.toJson(),
                                  ApiCall::envelope, std::move(onOk), std::move(onFail));
}
