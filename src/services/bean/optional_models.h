#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// Requests and replies of the watch list on the REST server and of the market indexes.

struct ReqStockMarketIndex {
    qint64 isDelay = 0;
    qint64 marketType = 3;

    ParamMap toJson() const;
};

// The membership test, the add and the delete all send {types, id}.
struct ReqOptional {
    qint64 types = 3;  // the commodity kind of stocks
    QString id;        // the stock's numeric id in decimal

    ParamMap toJson() const;
};
using ReqIsOptional = ReqOptional;
using ReqAddOptional = ReqOptional;
using ReqDeleteOptional = ReqOptional;

struct IndexInfo {
    QString code;  // innerCode of an index of the universe
    double lastPrice = 0;
    double changeValue = 0;
    double changeRate = 0;

    static IndexInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct StockMarketIndexInfo {
    QList<IndexInfo> indexInfos;

    static StockMarketIndexInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespStockMarketIndex {
    qint64 code = 0;
    QString msg;
    StockMarketIndexInfo data;

    static RespStockMarketIndex read(JsonReader& r);
    QJsonObject toJson() const;
};

// One watched stock.
struct OptionalInfo {
    qint64 id = 0;
    QString name;
    QString code;
    QString innerCode;
    QString marketNo;
    qint64 type = 0;  // 1 Hong Kong, 2 United States, 3 mainland China
    double lastPrice = 0;
    qint64 closePrice = 0;
    double riseNum = 0;
    double risePercent = 0;
    qint64 state = 0;
    qint64 modifyTime = 0;
    qint64 stockType = 0;

    static OptionalInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

// One group of the watch list by commodity kind; the watch-list page uses kind 3.
struct OptionalList {
    qint64 type = 0;
    QList<OptionalInfo> list;

    static OptionalList read(JsonReader& r);
    QJsonObject toJson() const;
};

// The watch list. One bad entry does not cost the user the whole list: groups and entries are
// read one by one, and one that does not fit is skipped with a console line.
struct RespOptionalList {
    QString code;
    QString msg;
    QList<OptionalList> data;
    int skipped = 0;  // entries and groups left out because they did not read

    static RespOptionalList read(JsonReader& r);
    QJsonObject toJson() const;
};
