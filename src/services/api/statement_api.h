#pragma once

#include <QList>
#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/statement_models.h"

// Statements of a date range and their delivery by e-mail.
class StatementApi final {
public:
    // A null data is no statement.
    static void getStatementList(QObject* context, const ReqStatement& request,
                                 ApiCall::Success<QList<RespStatement>> onOk, ApiCall::Failure onFail);
    // onOk gets the envelope.
    static void sendBill(QObject* context, const ReqSendBill& request, ApiCall::Success<BaseResponse> onOk,
                         ApiCall::Failure onFail);
};
