/*
 * Sends the two statement requests, which differ in how the reply is read: the list query turns
 * data into rows, while the mail request hands back the envelope.
 */
#include "services/api/statement_api.h"

void StatementApi::getStatementList(QObject* context, const ReqStatement& request,
                                    ApiCall::Success<QList<RespStatement>> onOk, ApiCall::Failure onFail)
{
    // The false is the withLoading argument, which sendBill sets to true.
    ApiCall::post<QList<RespStatement>>(context, QStringLiteral("ZadovodAvuVUD/trade/querysettlement"), false,
                                        request.toJson(), ApiCall::dataList<RespStatement>, std::move(onOk),
                                        std::move(onFail));
}

void StatementApi::sendBill(QObject* context, const ReqSendBill& request, ApiCall::Success<BaseResponse> onOk,
                            ApiCall::Failure onFail)
{
    ApiCall::post<BaseResponse>(context, QStringLiteral("ZadovodAvuVUD/trade/sendBill"), true, request.toJson(),
                                ApiCall::envelope, std::move(onOk), std::move(onFail));
}
