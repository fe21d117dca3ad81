#pragma once

#include <optional>

#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The user's bank cards and the requests of the card pages. Ids travel as decimal texts; every
// change and deletion carries the code the server has just e-mailed.

// One card; missing or null keys read as empty texts, a missing id as 0.
struct BankCardListModel {
    QString cardNo;
    QString cardNoEdit;  // the card number as shown to the user
    QString bankName;
    QString cardType;
    QString logo;
    QString backImg;
    qint64 id = 0;
    QString bankCode;  // "QTYH": another bank, described in branchName
    QString province;
    QString country;
    QString city;
    QString branchName;
    QString bankUser;
    QString bankAccount;
    QString swiftCode;
    QString pathCode;
    QString bankAddress;

    // The tail the deposit and withdrawal pickers show after "尾号"; set by them, not in the JSON.
    QString cardNoTail;

    static BankCardListModel read(JsonReader& r);
    ParamMap toJson() const;
};

struct ReqBankList {
    QString type;  // "1" card pages and deposit notice, "2" withdrawal

    ParamMap toJson() const;
};

struct ReqProvinceCity {
    QString id;  // the chosen country's id

    ParamMap toJson() const;
};

struct ReqSendVefCode {
    QString email;
    QString type = QStringLiteral("2");

    ParamMap toJson() const;
};

struct ReqDeleteBankCard {
    QString id;
    QString code;

    ParamMap toJson() const;
};

// A personal card. No id for a new card; no country, province or city for another bank.
struct ReqAddBankCard {
    std::optional<QString> id;
    QString cardNo;
    QString bankCode;
    QString branchName;
    std::optional<QString> country;
    std::optional<QString> province;
    std::optional<QString> city;
    QString code;

    ParamMap toJson() const;
};

// An institution's card, described by free fields.
struct ReqAddOrganBankCard {
    std::optional<QString> id;
    QString bankUser;
    QString bankAccount;
    QString bankName;
    QString swiftCode;
    QString pathCode;
    QString bankAddress;
    QString code;

    ParamMap toJson() const;
};
