#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The per-stock trading rules fetched before an order, and the algorithmic orders.

struct ReqMinChange {
    QString id;  // the stock's numeric id in decimal

    ParamMap toJson() const;
};

// The trading rules of one stock. A missing or null key takes its default; only the margin
// ratio is required. The record is not changed after it is read.
struct MinChangeModel {
    qint64 configId = 0;
    QString currency = QStringLiteral("CNY");
    qint64 handsNum = 100;  // trading unit; never 0 or less (the forms divide by it)
    qint64 minValue = 100;
    qint64 maxValue = 100000;
    qint64 maxNum = 1000000;  // largest order amount in the trade currency
    qint64 stockType = 1;     // 5: STAR market
    qint64 qifiState = 0;     // non-zero: QFII channel
    QString minUnitStr;       // price-step bands "low,high,step;..."
    qint64 isTradeTime = 0;   // 0: not tradable now
    double rate = 0;          // margin ratio
    qint64 kynum = 0;         // extra sellable quantity

    static MinChangeModel read(JsonReader& r);
    // Reads the data object of a rules reply; nothing, with the reason, when it does not fit.
    static std::optional<MinChangeModel> fromJson(const QJsonObject& object, QString* error = nullptr);
    // The diagnostic map form, under its own key names ("handsNum", "maxValue", "rate").
    ParamMap toJson() const;

    // The price step of `price` in the bands: the first band holding the price (ends included);
    // the last band's step when none does or the match's step is 0; 0.01 when that is 0 too.
    // Nothing, with a format error, when a number the search reads is not a number.
    static std::optional<double> getMinChangeResult(double price, const QString& bands, QString* error = nullptr);

    // Prices against steps are compared in whole millionths, never with == on doubles.
    static constexpr double kMicros = 1000000.0;
    static qint64 toMicros(double value);
    // The price cut down to a whole multiple of `step` (a closing order's price).
    static double floorToStep(double price, double step);
    // Whether the price is a whole multiple of `step`.
    static bool isOnStep(double price, double step);
};

struct AlgoOrderModel {
    qint64 algoType = 1;  // 1 TWAP, 2 VWAP, 3 Trigger
    QString name;         // the stock's id in decimal
    QString startTime;    // yyyy-MM-dd HH:mm
    QString endTime;
    qint64 priceType = 1;  // 1 limit, 2 market
    QString price;         // the typed price, or "1"/"2" for the first/second opposite level
    QString num;           // digits only
    qint64 tradeType = 1;  // 1 buy, 2 sell
    std::optional<QString> trigger;  // Trigger orders: ">", ">=", "<" or "<="; null otherwise
    std::optional<QString> triggerPrice;

    ParamMap toJson() const;
};

// The algorithm limits; an empty text means the order form uses its own value.
struct AlgoTimeInfo {
    QString twaptime;
    QString vwaptime;
    QString triggertime;
    QString twapNumLimit;
    QString vwapNumLimit;
    QString triggerNumLimit;

    static AlgoTimeInfo read(JsonReader& r);
    QJsonObject toJson() const;
};

struct RespAlgoTimeConfigure {
    QString code;
    QString msg;
    AlgoTimeInfo data;

    static RespAlgoTimeConfigure read(JsonReader& r);
    QJsonObject toJson() const;
};

struct TradeAlgorithmDetail {
    qint64 id = 0;
    qint64 uid = 0;
    QString algoName;  // "TWAP", "VWAP" or "Trigger"
    QString name;
    QString code;
    QString innerCode;
    QString price;
    QString num;
    qint64 tradeType = 0;
    QString tradeTypeName;
    QString startTime;
    QString endTime;
    QString weiTuoRate;
    QString cengJiaoRate;
    QString status;
    QString statusName;
    QString priceTypeName;
    QString createTime;
    QString mark;
    QString triggerCondition;  // "trigger_condition"
    QString triggerPrice;      // "trigger_price"
    bool selected = false;

    static TradeAlgorithmDetail read(JsonReader& r);
    QJsonObject toJson() const;
};

struct TradeAlgorithmList {
    QString code;
    QList<TradeAlgorithmDetail> data;
    QString msg;

    static TradeAlgorithmList read(JsonReader& r);
    QJsonObject toJson() const;
};
