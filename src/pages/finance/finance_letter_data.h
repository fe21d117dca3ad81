#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariantMap>

// The figures of an early termination as the request dialog and the confirmation letter take
// them: "realName" and "stopDate" as sent, "currentMoney", "penaltyInterest" and "drawTotal"
// each written with two decimals (numbers or numeric texts; anything else passes as it is).
namespace FinanceLetterData {

QString twoDecimals(const QJsonValue& value);
QVariantMap fromData(const QJsonValue& data);

}  // namespace FinanceLetterData
