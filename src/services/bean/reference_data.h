#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class JsonReader;

// The small start-up lists: markets, exchange rates, banks, countries, provinces and cities.

struct StockMarketInfo {
    QString id;  // the market number, as "101"; a numeric id reads as its text
    QString name;
    QString code;
    int type = 0;
    int businessType = 0;
    int delayedState = 0;

    static StockMarketInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespStockMarket {
    QString code;
    QList<StockMarketInfo> data;
    QString msg;

    static RespStockMarket read(JsonReader& r);
    QJsonObject toJson() const;
};

// One exchange rate by name, as "RATE_USD_HKD_STOCK_BUY"; the value is the decimal text.
struct RateInfo {
    QString name;
    QString value;

    static RateInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespRate {
    QString code;
    QList<RateInfo> data;
    QString msg;

    static RespRate read(JsonReader& r);
    QJsonObject toJson() const;
};

struct LoadBankType {
    qint64 id = 0;
    QString name;
    QString code;
    qint64 sort = 0;

    static LoadBankType read(JsonReader& r);
    QJsonObject toJson() const;
};

struct LoadCountryType {
    qint64 id = 0;  // a decimal id is cut to a whole number
    QString name;
    QString enName;
    qint64 parentAreaId = 0;
    QString areaCode;
    QString countryCode;

    static LoadCountryType read(JsonReader& r);
    QJsonObject toJson() const;
};

// Banks and countries; read from "banktype" and "countrytype", written back under the field names.
struct LoadInitConfig {
    QList<LoadBankType> bankTypeList;
    QList<LoadCountryType> countryTypeList;

    static LoadInitConfig read(JsonReader& r);
    QJsonObject toJson() const;
};

struct CityModel {
    QString label;
    qint64 value = 0;

    static CityModel read(JsonReader& r);
    QJsonObject toJson() const;
};

struct ProvinceModel {
    QString label;
    qint64 value = 0;
    QList<CityModel> children;

    static ProvinceModel read(JsonReader& r);
    QJsonObject toJson() const;
};
