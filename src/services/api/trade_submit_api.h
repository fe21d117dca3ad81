#pragma once

#include <functional>

#include <QJsonValue>
#include <QObject>
#include <QString>

#include "services/bean/fund_movement_models.h"
#include "services/bean/resp_upload_picture.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// Money out of and into the account: deposit proof upload and notice, the withdrawable amount,
// withdrawal and HKD/CNH exchange.
class TradeSubmitApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;
    using MsgFailure = std::function<void(const QString& msg)>;

    // Sends the picture at `filePath` under a name the HTTP client makes up.
    static void getUploadPicture(const QString& filePath, QObject* context,
                                 std::function<void(const RespUploadPicture&)> onSuccess, Failure onFailure);
    static void getOfflineGolden(const ReqTradeOfflineGolden& request, QObject* context,
                                 std::function<void(const QJsonValue& data)> onSuccess, Failure onFailure);
    // Withdrawal {"currency"}; transfer {"userid": paying account id, "currency"}.
    static void queryCanCashMoney(const ParamMap& params, QObject* context,
                                  std::function<void(const FxCashModel&)> onSuccess, Failure onFailure);
    // {"accountNo", "money", "bankId", "currency"}; "money" is a text without penalty, a number
    // when sent from the penalty preview.
    static void cash(const ParamMap& params, QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                     MsgFailure onFailure);
    // {"currency": given away, "amount", "remark"}
    static void exchange(const ParamMap& params, QObject* context, std::function<void(const BaseResponse&)> onSuccess,
                         MsgFailure onFailure);
};
