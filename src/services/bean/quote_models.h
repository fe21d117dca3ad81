#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// Requests and replies of the quote snapshot, K-line, minute, trading-hours and quote
// subscription endpoints.

// "isDelay" of the quote requests: 0 while the user's quotes are delayed, 1 when they are
// real-time. MarketApi fills it from the user's setting as it sends the request.
struct ReqStockTick {
    qint64 businType = 0;  // 5 Hong Kong, 2 mainland China, 6 United States
    QString contractNo;    // innerCodes, each followed by ","
    qint64 tickType = 1;
    qint64 isDelay = 0;

    ParamMap toJson() const;
};

struct ReqStockKLine {
    qint64 businType = 0;
    QString contractNo;
    qint64 klineType = 24;  // 1, 5, 10, 30, 60 minutes; 24 day, 168 week, 720 month
    qint64 limit = 200;
    qint64 isDelay = 0;

    ParamMap toJson() const;
};

struct ReqStockMinute {
    qint64 businType = 0;
    QString contractNo;
    qint64 isDelay = 0;

    ParamMap toJson() const;
};

struct ReqTradeTime {
    qint64 type = 3;  // the commodity kind of stocks
    QString id;       // the stock's numeric id in decimal

    ParamMap toJson() const;
};

// One quote snapshot, keyed as the live quote record. The optional fields tell a value the
// server left out apart from 0.
struct TickInfo {
    QString contractNo1;
    QString tapidtstamp;
    double qOpeningPrice = 0;
    double qLastPrice = 0;
    double qHighPrice = 0;
    double qLowPrice = 0;
    std::optional<double> qTotalQty;
    std::optional<double> qTotalTurnover;
    double qAveragePrice = 0;
    QList<double> qBidPrice;
    QList<qint64> qBidQty;
    QList<double> qAskPrice;
    QList<qint64> qAskQty;
    double qChangeRate = 0;
    double qChangeValue = 0;
    double qPreClosingPrice = 0;
    std::optional<double> qTurnoverRatio;
    std::optional<double> qAmplitude;
    double qPeRate = 0;
    double qDynPbRate = 0;
    std::optional<double> qVolRatio;
    double qCirculationAmount = 0;
    double qTotalShares = 0;
    double qMarketValue = 0;
    QString qMoneyType;
    std::optional<double> qEntrustRate;
    double qLimitUpPrice = 0;
    double qLimitDownPrice = 0;

    static TickInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

// The GetTick reply; its code is a number on this server.
struct RespStockTick {
    qint64 code = 0;
    QString msg;
    qint64 count = 0;
    QList<TickInfo> data;

    static RespStockTick read(JsonReader& r);
    QJsonObject toJson() const;
};

// One bar: close|high|-|low|open|volume|yyyyMMddHHmmss, read by the chart engine.
struct KLineStrInfo {
    QString strkline;

    static KLineStrInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

// Bars newest first.
struct RespStockKLine {
    QString code;  // any code value in its text form: the number 0 is "0"
    QString msg;
    QList<KLineStrInfo> data;

    static RespStockKLine read(JsonReader& r);
    QJsonObject toJson() const;
};

// The whole minute series of the day in one text.
struct MinuteStrInfo {
    QString strkline;

    static MinuteStrInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespStockMinute {
    QString code;
    QString msg;
    QList<MinuteStrInfo> data;  // the pages read the first entry only

    static RespStockMinute read(JsonReader& r);
    QJsonObject toJson() const;
};

struct SubStockMarketInfo {
    qint64 userType = 0;
    qint64 open = 0;  // 2 or 3: real-time quotes; anything else: delayed

    static SubStockMarketInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespSubStockMarket {
    QString code;
    QString msg;
    SubStockMarketInfo data;

    static RespSubStockMarket read(JsonReader& r);
    QJsonObject toJson() const;
};

// One row of the stock page's tick list, built from a live quote; it has no JSON form.
struct StockDetailInfo {
    QString time;
    double tickQty = 0;
    double tickPrice = 0;
};
