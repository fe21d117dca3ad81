#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The OTC option contracts of the user: the list request, a contract with its exercise records,
// and the request that attaches an uploaded agreement to a contract.

// Request of the contract list.
struct RepTradeOption {
    // "" all, "6" agreement to upload, "1" new contract under review, "7" exercise under review,
    // "2" in effect.
    QString status;
    QString contractno;
    QString codeOrName;
    qint64 userid = 0;

    ParamMap toJson() const;
};

// One exercise record; id 0 means no record.
struct OptionExerciseDetail {
    qint64 id = 0;
    QString exerciseStyle;
    QString exerciseDate;
    QString nominalPrincipal;
    QString exercisePrice;
    QString exerciseClearSum;

    bool operator==(const OptionExerciseDetail&) const = default;

    static OptionExerciseDetail read(JsonReader& r);
    ParamMap toJson() const;
};

// One contract. Every key but the two prices may be missing; "price" is overwritten from live
// quotes of the underlying, matched by innerCode.
struct TradeOptionModel {
    qint64 id = 0;
    qint64 marketId = 0;
    QString ykmoney;
    QString canNominalPrincipal;
    QString canNominalPrice;
    QString canNominalDate;
    QString buySelldirection;
    QString lastPrice;
    qint64 marketType = 0;
    QString contractNo;
    qint64 mType = 0;  // 1 call, anything else put
    QString principal = QStringLiteral("0");
    QString feeRate = QStringLiteral("0%");
    double openPrice = 0.0;
    double price = 0.0;
    QString innerCode;
    QString commodity;
    QString code;
    QString dueDate;
    QString cny;
    QString structStr;
    QString accountCurrency;
    QString principalCny;
    QString optionFeeCurrency;
    QString settlePriceCurrency;
    QString optionStyleStr;
    QString structCode;  // JSON "struct"
    QString timeLimit;
    QString tradeDate;
    QString optionFee;
    QString optionRate;
    qint64 stopType = 0;
    QString stopTypeStr;
    QString stopDate;
    QString settleMoney;
    QString file1;
    QString file2;
    qint64 status = 0;  // 1 new under review, 2 in effect, 5 ended, 6 agreement to upload, 7 exercise under review
    QString statusStr;
    qint64 isCanNominal = 0;
    QList<OptionExerciseDetail> optionexerciseList;
    OptionExerciseDetail checkOptionexerciseList;

    bool isCall() const { return mType == 1; }
    bool operator==(const TradeOptionModel&) const = default;

    static TradeOptionModel read(JsonReader& r);
    // The map form: 36 keys, without the exercise lists and four display-only keys.
    ParamMap toJson() const;
};

// One uploaded file: the name it was uploaded under and the "object_id" of the upload reply.
struct AddOptionFileReq {
    QString fileName;
    QString url;

    ParamMap toJson() const;
};

// Attaches uploaded files to the contract `id`.
struct AddOptionFile {
    QList<AddOptionFileReq> file;
    qint64 id = 0;

    ParamMap toJson() const;
};
