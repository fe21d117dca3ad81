#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The capital-flow records: one row and the two reply records of the capital-flow queries.

// One capital-flow row; missing texts are empty, a missing status stays unset.
struct FundDetailsInfo {
    std::optional<qint64> status;
    QString statusStr;
    QString createDate;
    QString checkdate;
    QString currency;
    QString money;
    QString targetAccount;
    QString sourceAccount;
    QString orderNo;
    QString dealNo;
    QString tradeTime;
    QString mark;
    QString stockName;
    QString stockCode;
    QString targetMoney;
    QString typestr;
    QString targetCurrency;
    qint64 type = 0;
    qint64 direction = 0;

    bool operator==(const FundDetailsInfo&) const = default;

    static FundDetailsInfo read(JsonReader& r);
    ParamMap toJson() const;
};

// The whole reply of the cash-flow, profit-and-loss and fee queries. A code that is not a text
// reads as its decimal text.
struct RespFundDetails {
    QString code;
    QList<FundDetailsInfo> data;
    QString msg;

    static RespFundDetails read(JsonReader& r);
    ParamMap toJson() const;
};

// The whole reply of the dividend-and-tax and transfer queries; the same layout.
struct RespFundTransferDetails final : RespFundDetails {
    static RespFundTransferDetails read(JsonReader& r);
};
