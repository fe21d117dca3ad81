#pragma once

#include <QList>
#include <QObject>

#include "services/api/api_call.h"
#include "services/bean/finance_record.h"
#include "services/bean/fund_details.h"
#include "utils/common/param_map.h"

// The account area: the annual review confirmation, the margin-financing contract and the
// capital-flow records. The financing calls other than the record query hand on the envelope
// ({"code", "msg", "data"}); the financing screens read its data themselves.
class MineApi final {
public:
    using Envelope = ApiCall::Success<BaseResponse>;

    static void oneClickUpdate(QObject* context, Envelope onOk, ApiCall::Failure onFail);

    // Financing: data {"effectMonthList", "levelRateList", "warnLineList", "closeLineList"}.
    static void queryConfigure(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    // {"id"} for one application, {} for all; a null data is no record.
    static void queryFinanceRecord(QObject* context, const ParamMap& params,
                                   ApiCall::Success<QList<RespFinanceRecord>> onOk, ApiCall::Failure onFail,
                                   bool withLoading);
    static void submitFinancing(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void changeContractRate(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void renewalLevelRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void queryStopLevelDetail(QObject* context, Envelope onOk, ApiCall::Failure onFail);
    static void stopLevelRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void signLevelRecordDetail(QObject* context, const ParamMap& params, Envelope onOk,
                                      ApiCall::Failure onFail);
    static void confirmSignLevelRecord(QObject* context, const ParamMap& params, Envelope onOk,
                                       ApiCall::Failure onFail);
    static void queryHisSignRecord(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void queryLastTradeDate(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);
    static void financeNoRemind(QObject* context, const ParamMap& params, Envelope onOk, ApiCall::Failure onFail);

    // Capital flows of a date range.
    static void queryCashFlow(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                              ApiCall::Failure onFail);
    static void queryTradeYk(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                             ApiCall::Failure onFail);
    static void queryTradeSxf(QObject* context, const ParamMap& params, ApiCall::Success<RespFundDetails> onOk,
                              ApiCall::Failure onFail);
    static void queryCashFlowEquity(QObject* context, const ParamMap& params,
                                    ApiCall::Success<RespFundTransferDetails> onOk, ApiCall::Failure onFail);
    static void transferAccount(QObject* context, const ParamMap& params,
                                ApiCall::Success<RespFundTransferDetails> onOk, ApiCall::Failure onFail);
};
