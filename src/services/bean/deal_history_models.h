#pragma once

#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The deal history of the trade screen: deal records, the deal summary and the export
// conditions. Dates are yyyy-MM-dd texts.

struct ReqStockOrderDealList {
    QString startDate;
    QString endDate;
    QString codeOrname;  // the typed filter; empty for none, never null

    ParamMap toJson() const;
};

// The keys say "Time" but carry the same day texts as the deal request.
struct ReqStockOrderHzList {
    QString startTime;
    QString endTime;
    QString codeOrname;
    QString userid;  // decimal user id of the stored user

    ParamMap toJson() const;
};

// Conditions of the export pages; note "codeOrName" with a capital N, unlike the two queries.
struct ReqTradeExport {
    QString dateStart;
    QString dateEnd;
    QString codeOrName;
    QString userid;  // decimal user id from the preferences, "0" when none

    ParamMap toJson() const;
};

// One deal; every key is required.
struct StockOrderDealInfo {
    qint64 dealNo = 0;
    QString contractNo;
    qint64 tradeFlag = 0;
    QString tradeFlagStr;
    qint64 tradeNums = 0;
    double sxf = 0.0;
    double tradePrice = 0.0;
    double yk = 0.0;
    QString tradeTime;
    QString contractName;
    QString currency;
    QString marketCode;
    qint64 marketType = 0;
    qint64 stockId = 0;
    QString innerCode;

    static StockOrderDealInfo read(JsonReader& r);
    ParamMap toJson() const;
};

// The whole reply of the deal records; code and msg must be texts.
struct RespStockOrderDealList {
    QString code;
    QString msg;
    QList<StockOrderDealInfo> data;

    static RespStockOrderDealList read(JsonReader& r);
    ParamMap toJson() const;
};

// One row of the deal summary. The numeric columns are kept in their text form as they came
// (100 as "100", 12.5 as "12.5", a missing one as "null").
struct StockHzInfoModel {
    QString cny;
    QString code;
    QString commodityid;
    QString marketCode;
    QString date;
    QString money;
    QString name;
    QString num;
    QString price;
    QString tradeType;
    QString tradeTypeName;
    QString yk;
    QString innerCode;

    static StockHzInfoModel read(JsonReader& r);
    ParamMap toJson() const;
};
