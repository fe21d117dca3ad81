#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// Positions, orders and the securities-lending pool of the signed-in trade account.

// The order list request; a field the caller leaves unset travels as null.
struct ReqStockOrderList {
    qint64 cancel = 1;
    std::optional<qint64> type;  // 1 current orders, 2 order history
    std::optional<QString> startDate;  // yyyy-MM-dd, history only
    std::optional<QString> endDate;
    std::optional<QString> codeOrname;
    std::optional<qint64> algoId;  // set only for one algorithmic order's child orders; 0 is sent as null

    ParamMap toJson() const;
};

struct StockPositionInfo {
    QString no;
    QString contractNo;
    QString contractName;
    qint64 openType = 0;  // 1 long, any other value short
    QString openTypeStr;
    double currentPrice = 0;
    double rangeNum = 0;
    double num = 0;
    QString currency;
    double avgPrice = 0;
    qint64 holdCount = 0;
    double holdYk = 0;
    qint64 availableCount = 0;
    QString marketCode;
    double totalValue = 0;
    qint64 stockId = 0;
    qint64 type = 0;  // 1 Hong Kong, 2 United States, 3 mainland China
    QString innerCode;
    qint64 beginCount = 0;
    double hkdTotalValue = 0;
    qint64 stockType = 0;
    double marginRate = 0;
    double lastprice = 0;
    double todaybuyvalue = 0;
    // Computed on the client from live quotes.
    double todayYk = 0;
    double ykRatio = 0;
    double hkdValue = 0;
    double hkdYk = 0;
    bool selected = false;

    static StockPositionInfo read(JsonReader& r);
    QJsonObject toJson() const;
    // The quote feed key of this position's stock; empty when the code cannot make a safe key.
    QString routingKey() const;

    bool operator==(const StockPositionInfo&) const = default;
};

struct RespStockPositionList {
    QString code;
    QString msg;
    QList<StockPositionInfo> data;

    static RespStockPositionList read(JsonReader& r);
    QJsonObject toJson() const;
};

struct StockOrderRecordInfo {
    qint64 userId = 0;
    qint64 orderNo = 0;
    QString contractNo;
    qint64 tradeFlag = 0;
    QString tradeFlagStr;
    qint64 priceType = 0;
    double orderPrice = 0;
    double avgPrice = 0;
    qint64 orderAmount = 0;
    qint64 dealAmount = 0;
    QString orderDate;
    QString contractName;
    QString currency;
    QString status;  // "1" to "4" and "6" pending, "7" filled, "8" and "9" cancelled
    QString statusStr;
    qint64 type = 0;
    QString typeStr;
    qint64 marketType = 0;
    qint64 stockId = 0;
    QString marketCode;
    QString innerCode;
    QString dModifyTime;
    qint64 businessType = 0;
    bool selected = false;

    bool operator==(const StockOrderRecordInfo&) const = default;

    static StockOrderRecordInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespStockOrderList {
    QString code;
    QString msg;
    QList<StockOrderRecordInfo> data;

    static RespStockOrderList read(JsonReader& r);
    QJsonObject toJson() const;
};

// One stock of the securities-lending pool; the server spells its keys in lower case.
struct TradePoolList {
    QString stockname;
    QString stockcode;
    qint64 stockid = 0;
    QString currency;
    qint64 totalCredit = 0;
    qint64 availableCredit = 0;
    QString startdate;
    QString enddate;
    QString innercode;
    bool selected = false;

    static TradePoolList read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespTradePoolList {
    QString code;
    QString msg;
    QList<TradePoolList> data;

    static RespTradePoolList read(JsonReader& r);
    QJsonObject toJson() const;
};
