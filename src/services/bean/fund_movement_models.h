#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "utils/common/param_map.h"

class JsonReader;

// Deposits, withdrawals and inner transfers: the records the fund-movement dialogs read and the
// requests they send.

// One deposit of the deposit list; every key is required.
struct CurrencyMoneyInfo {
    qint64 id = 0;
    double price = 0.0;
    QString chargeDate;
    QString currency;
    QString orderNo;
    qint64 status = 0;  // 1 deposited, anything else still being credited

    static CurrencyMoneyInfo read(JsonReader& r);
    ParamMap toJson() const;
};

// The whole reply of the deposit list; its code and msg are not kept.
struct RespTradeGoldenList {
    QList<CurrencyMoneyInfo> data;

    static RespTradeGoldenList read(JsonReader& r);
    ParamMap toJson() const;
};

// The deposit notice.
struct ReqTradeOfflineGolden {
    qint64 bankid = 0;
    qint64 cyn = 0;  // currency deposited: 2 HKD, 3 USD, 4 CNH
    QString money;   // as typed, without thousands separators
    QString files;   // the proof pictures' object ids, see joinFiles
    QString targetCurrency;

    // The object ids of the picture slots, first slot first, joined by ","; empty slots are left out.
    static QString joinFiles(const QStringList& slotObjectIds);
    ParamMap toJson() const;
};

// The withdrawable amount and its penalty-interest rate (0: no penalty).
struct FxCashModel {
    double currentCash = 0.0;
    double interest = 0.0;
    double withDrawcash = 0.0;
    double remainderCash = 0.0;
    double levleRecordId = 0.0;

    static FxCashModel read(JsonReader& r);
    ParamMap toJson() const;
};

// An account that takes part in inner transfers. Every field is the text form of what came:
// a number becomes its digits, a missing key the text "null".
struct MyTransferListModel {
    QString id;
    QString organCode;
    QString name;
    QString money;

    // What the account pickers show: organCode and name joined by two blanks.
    QString title() const { return organCode + QStringLiteral("  ") + name; }

    static MyTransferListModel read(JsonReader& r);
    ParamMap toJson() const;
};

// An inner transfer between two accounts of the same institution.
struct ReqAccountTransfer {
    QString sourceid;
    QString targetid;
    double money = 0.0;
    QString mark;
    QString currency;  // "HKD" or "CNH"

    ParamMap toJson() const;
};
