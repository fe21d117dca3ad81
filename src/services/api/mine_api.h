#pragma once

#include <functional>

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include "services/bean/fund_details.h"
#include "utils/common/param_map.h"
#include "utils/http/base_response.h"

// The account area: the annual review confirmation, the margin-financing contract and the
// capital-flow records. Most calls hand on the whole reply map ({"code", "msg", "data"}); the
// financing screens read its data themselves.
class MineApi final {
public:
    using Failure = std::function<void(const BaseResponse&)>;
    using Envelope = std::function<void(const BaseResponse&)>;
    using WholeReply = std::function<void(const QJsonObject&)>;
    using Data = std::function<void(const QJsonValue&)>;
    using FundDetails = std::function<void(const RespFundDetails&)>;
    using FundTransferDetails = std::function<void(const RespFundTransferDetails&)>;

    static void oneClickUpdate(QObject* context, Envelope onSuccess, Failure onFailure);

    // Financing: data {"effectMonthList", "levelRateList", "warnLineList", "closeLineList"}.
    static void queryConfigure(const ParamMap& params, QObject* context, Data onSuccess, Failure onFailure);
    // {"id"} for one application, {} for all; data is a list of RespFinanceRecord (null: none).
    static void queryFinanceRecord(const ParamMap& params, bool showLoading, QObject* context, WholeReply onSuccess,
                                   Failure onFailure);
    static void submitFinancing(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void changeContractRate(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void renewalLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void queryStopLevelDetail(QObject* context, WholeReply onSuccess, Failure onFailure);
    static void stopLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void signLevelRecordDetail(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void confirmSignLevelRecord(const ParamMap& params, QObject* context, WholeReply onSuccess,
                                       Failure onFailure);
    static void queryHisSignRecord(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void queryLastTradeDate(const ParamMap& params, QObject* context, WholeReply onSuccess, Failure onFailure);
    static void financeNoRemind(const ParamMap& params, QObject* context, Envelope onSuccess, Failure onFailure);

    // Capital flows of a date range.
    static void queryCashFlow(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure);
    static void queryTradeYk(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure);
    static void queryTradeSxf(const ParamMap& params, QObject* context, FundDetails onSuccess, Failure onFailure);
    static void queryCashFlowEquity(const ParamMap& params, QObject* context, FundTransferDetails onSuccess,
                                    Failure onFailure);
    static void transferAccount(const ParamMap& params, QObject* context, FundTransferDetails onSuccess,
                                Failure onFailure);
};
