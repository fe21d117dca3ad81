#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>

#include "services/bean/fund_movement_models.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// Transfers between accounts of the same institution.
class AccountTransferApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;
    using Data = std::function<void(const QJsonValue& data)>;

    // {"userid"}; data is a list of accounts, each read as a MyTransferListModel.
    static void getTransferList(const ParamMap& params, QObject* context, Data onSuccess, Failure onFailure);
    static void transferSubmit(const ReqAccountTransfer& request, QObject* context, Data onSuccess, Failure onFailure);
};
