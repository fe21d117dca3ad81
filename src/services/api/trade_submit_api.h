#pragma once

#include <QObject>
#include <QString>

#include "services/api/api_call.h"
#include "services/bean/fund_movement_models.h"
#include "services/bean/resp_upload_picture.h"
#include "utils/common/param_map.h"

// Money out of and into the account: deposit proof upload and notice, the withdrawable amount,
// withdrawal and HKD/CNH exchange. The notice, withdrawal and exchange hand on the envelope.
class TradeSubmitApi final {
public:
    // Sends the picture at `filePath` under a name the HTTP client makes up.
    static void getUploadPicture(QObject* context, const QString& filePath, ApiCall::Success<RespUploadPicture> onOk,
                                 ApiCall::Failure onFail);
    // The deposit notice, with the loading indicator: the customer sees it is on its way.
    static void getOfflineGolden(QObject* context, const ReqTradeOfflineGolden& request,
                                 ApiCall::Success<BaseResponse> onOk, ApiCall::Failure onFail);
    // Withdrawal {"currency"}; transfer {"userid": paying account id, "currency"}.
    static void queryCanCashMoney(QObject* context, const ParamMap& params, ApiCall::Success<FxCashModel> onOk,
                                  ApiCall::Failure onFail);
    // {"accountNo", "money", "bankId", "currency"}; "money" is a text without penalty, a number
    // when sent from the penalty preview.
    static void cash(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                     ApiCall::Failure onFail);
    // {"currency": given away, "amount", "remark"}
    static void exchange(QObject* context, const ParamMap& params, ApiCall::Success<BaseResponse> onOk,
                         ApiCall::Failure onFail);
};
