#pragma once

#include <QList>
#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/fund_movement_models.h"
#include "utils/common/param_map.h"

// Transfers between accounts of the same institution.
class AccountTransferApi final {
public:
    // {"userid"}: the accounts a transfer may use.
    static void getTransferList(QObject* context, const ParamMap& params,
                                ApiCall::Success<QList<MyTransferListModel>> onOk, ApiCall::Failure onFail);
    // The envelope; its data is what the server says of the transfer.
    static void transferSubmit(QObject* context, const ReqAccountTransfer& request,
                               ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail);
};
