/*
 * Reads the choices of the financing option lists and the user's financing records, and writes
 * both back as JSON. The two differ in how they treat bad input. An option list drops the rows it
 * cannot read and keeps the rest, whereas a record leaves its errors in the caller's JsonReader,
 * which must be checked before the record is used.
 */
#include "services/bean/finance_record.h"

#include <QJsonArray>
#include <QJsonObject>

#include "utils/common/json_reader.h"

ConfigurationItem ConfigurationItem::read(JsonReader& r)
{
    ConfigurationItem item;
    item.id = r.text(QStringLiteral("ID"));
    item.content = r.text(QStringLiteral("Content"));
    return item;
}

QList<ConfigurationItem> ConfigurationItem::listOf(const QJsonObject& data, const QString& key)
{
    QList<ConfigurationItem> out;
    // A missing key, or one that holds no array, gives an empty array from toArray(), so the
    // result is an empty list and not an error.
    for (const QJsonValue& row : data.value(key).toArray()) {
        // Each row gets its own reader, as an error stays with its reader: with a shared one, the
        // first bad row would shut out every row after it.
        JsonReader reader(row.toObject(), key);
        ConfigurationItem item = ConfigurationItem::read(reader);
        // The row is read before it is tested, which does no harm because toObject() makes an
        // empty object of a non-object. From {"ID": "1", "Content": "A"}, {"ID": "2"} and 5, only
        // the first is kept: the second lacks "Content" and the third is no object.
        if (row.isObject() && reader.ok())
            out.append(item);
    }
    return out;
}

ParamMap ConfigurationItem::toJson() const
{
    return {{QStringLiteral("ID"), id}, {QStringLiteral("Content"), content}};
}

RespFinanceRecord RespFinanceRecord::read(JsonReader& r)
{
    // selected is not read and stays false. The defaulted comparison includes it, so a freshly
    // read record differs from a selected one even when all the server's values agree.
    RespFinanceRecord f;
    f.id = r.integer(QStringLiteral("id"));
    f.businessType = r.text(QStringLiteral("businessType"));
    f.accountNo = r.text(QStringLiteral("accountNo"));
    f.leverRate = r.text(QStringLiteral("leverRate"));
    f.yearRate = r.text(QStringLiteral("yearRate"));
    f.closeLine = r.text(QStringLiteral("closeLine"));
    f.warnLine = r.text(QStringLiteral("warnLine"));
    f.effectMonth = r.text(QStringLiteral("effectMonth"));
    f.takeEffectDate = r.text(QStringLiteral("takeEffectDate"));
    f.expireDate = r.text(QStringLiteral("expireDate"));
    f.status = r.text(QStringLiteral("status"));
    f.statusVal = r.text(QStringLiteral("statusVal"));
    f.applyDate = r.text(QStringLiteral("applyDate"));
    f.enCreditCash = r.number(QStringLiteral("enCreditCash"));
    // Required, but of any type: the server sends the real amount as a number one day and as a
    // text the next, and it is kept as the text form of what came.
    const QJsonValue realCash = r.value(QStringLiteral("enRealCash"));
    // Only an absent key is undefined. A null that was sent counts as present and passes this
    // test.
    if (realCash.isUndefined())
        r.fail(QStringLiteral("key \"enRealCash\" is missing"));
    // Also runs when the key is missing; the failure is already recorded by then, so the text
    // stored here does not hide it. An amount sent as 12.5 is kept as "12.5".
    f.enRealCash = JsonReader::textForm(realCash);
    f.enCreditCashCurrency = r.text(QStringLiteral("enCreditCashCurrency"));
    f.enRealCashCurrency = r.text(QStringLiteral("enRealCashCurrency"));
    f.stopCheckDate = r.text(QStringLiteral("stopCheckDate"));
    f.stopSubmitDate = r.text(QStringLiteral("stopSubmitDate"));
    f.changeContractButton = r.integer(QStringLiteral("changeContractButton"));
    f.stopContractButton = r.integer(QStringLiteral("stopContractButton"));
    f.renewalType = r.integer(QStringLiteral("renewalType"));
    f.renewalTypeStr = r.text(QStringLiteral("renewalTypeStr"));
    return f;
}

ParamMap RespFinanceRecord::toJson() const
{
    // enCreditCash goes out as a number but enRealCash as a text, even if the server had sent it
    // as a number. The selected mark is left out, being a matter of the table alone.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("businessType"), businessType},
            {QStringLiteral("accountNo"), accountNo},
            {QStringLiteral("leverRate"), leverRate},
            {QStringLiteral("yearRate"), yearRate},
            {QStringLiteral("closeLine"), closeLine},
            {QStringLiteral("warnLine"), warnLine},
            {QStringLiteral("effectMonth"), effectMonth},
            {QStringLiteral("takeEffectDate"), takeEffectDate},
            {QStringLiteral("expireDate"), expireDate},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusVal"), statusVal},
            {QStringLiteral("applyDate"), applyDate},
            {QStringLiteral("enCreditCash"), enCreditCash},
            {QStringLiteral("enRealCash"), enRealCash},
            {QStringLiteral("enCreditCashCurrency"), enCreditCashCurrency},
            {QStringLiteral("enRealCashCurrency"), enRealCashCurrency},
            {QStringLiteral("stopCheckDate"), stopCheckDate},
            {QStringLiteral("stopSubmitDate"), stopSubmitDate},
            {QStringLiteral("changeContractButton"), changeContractButton},
            {QStringLiteral("stopContractButton"), stopContractButton},
            {QStringLiteral("renewalType"), renewalType},
            {QStringLiteral("renewalTypeStr"), renewalTypeStr}};
}
