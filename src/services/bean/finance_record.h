#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "utils/common/param_map.h"

class JsonReader;

// The margin-financing records: a choice of the application's option lists and one application
// or contract of the user.

// One choice of a financing option list (period, ratio, warning or liquidation line).
struct ConfigurationItem {
    QString id;       // JSON "ID"
    QString content;  // JSON "Content": the display text

    static ConfigurationItem read(JsonReader& r);
    // The rows of the option list `key` of `data`; a row that is not {"ID", "Content"} is left out.
    static QList<ConfigurationItem> listOf(const QJsonObject& data, const QString& key);
    ParamMap toJson() const;
};

// One financing application or contract. Every key is required with its type; the reply of the
// record query is read all or nothing.
struct RespFinanceRecord {
    qint64 id = 0;  // sent back as "id" or "applyId"
    QString businessType;
    QString accountNo;
    QString leverRate;
    QString yearRate;
    QString closeLine;
    QString warnLine;
    QString effectMonth;
    QString takeEffectDate;
    QString expireDate;
    QString status;
    // "effect", "stopCheck", "stopSign", "changeCheck", "stop", "expire", "applyCheck", "applyFail"
    QString statusVal;
    QString applyDate;
    double enCreditCash = 0.0;
    QString enRealCash;  // the text form of whatever value the server sends
    QString enCreditCashCurrency;
    QString enRealCashCurrency;
    QString stopCheckDate;
    QString stopSubmitDate;
    qint64 changeContractButton = 0;
    qint64 stopContractButton = 0;
    qint64 renewalType = 0;  // 1 renew automatically, 2 terminate at expiry, 3 locked
    QString renewalTypeStr;

    bool selected = false;  // the row clicked in the records table; not in the JSON

    bool operator==(const RespFinanceRecord&) const = default;

    static RespFinanceRecord read(JsonReader& r);
    ParamMap toJson() const;
};
