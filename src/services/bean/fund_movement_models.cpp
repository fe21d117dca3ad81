/*
 * Reads the records behind deposits, withdrawals and inner transfers, and builds the maps for the
 * requests that start them. Replies pass through a JsonReader, which collects the failures, so a
 * returned record counts only if the reader is still ok. Requests are only written, never read,
 * and send their fields as they stand, without checking them.
 */
#include "services/bean/fund_movement_models.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

CurrencyMoneyInfo CurrencyMoneyInfo::read(JsonReader& r)
{
    CurrencyMoneyInfo c;
    c.id = r.integer(QStringLiteral("id"));
    c.price = r.number(QStringLiteral("price"));
    c.chargeDate = r.text(QStringLiteral("chargeDate"));
    c.currency = r.text(QStringLiteral("currency"));
    c.orderNo = r.text(QStringLiteral("orderNo"));
    c.status = r.integer(QStringLiteral("status"));
    return c;
}

ParamMap CurrencyMoneyInfo::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("price"), price},
            {QStringLiteral("chargeDate"), chargeDate},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("orderNo"), orderNo},
            {QStringLiteral("status"), status}};
}

RespTradeGoldenList RespTradeGoldenList::read(JsonReader& r)
{
    // Positional initialisation: the list lands in data because that is the struct's first field.
    // A field added in front of it would break this line.
    return {r.listOf<CurrencyMoneyInfo>(QStringLiteral("data"))};
}

ParamMap RespTradeGoldenList::toJson() const
{
    QJsonArray rows;
    for (const CurrencyMoneyInfo& row : data)
        rows.append(row.toJson().toObject());
    return {{QStringLiteral("data"), rows}};
}

QString ReqTradeOfflineGolden::joinFiles(const QStringList& slotObjectIds)
{
    QStringList ids;
    // Keeps the slot order and drops blanks so that no double or trailing comma appears: "a", "",
    // "b" gives "a,b", and slots that are all empty give an empty text. Ids are not escaped, so
    // none may contain a comma.
    for (const QString& id : slotObjectIds)
        if (!id.isEmpty())
            ids.append(id);
    return ids.join(QLatin1Char(','));
}

ParamMap ReqTradeOfflineGolden::toJson() const
{
    return {{QStringLiteral("bankid"), bankid},
            {QStringLiteral("cyn"), cyn},
            {QStringLiteral("money"), money},
            {QStringLiteral("files"), files},
            {QStringLiteral("targetCurrency"), targetCurrency}};
}

FxCashModel FxCashModel::read(JsonReader& r)
{
    FxCashModel f;
    f.currentCash = r.number(QStringLiteral("currentCash"));
    f.interest = r.number(QStringLiteral("interest"));
    f.withDrawcash = r.number(QStringLiteral("withDrawcash"));
    f.remainderCash = r.number(QStringLiteral("remainderCash"));
    // Held as a double like the amounts above; whole numbers are exact in it up to 2^53. The
    // spelling of the key is part of the format and is repeated in toJson.
    f.levleRecordId = r.number(QStringLiteral("levleRecordId"));
    return f;
}

ParamMap FxCashModel::toJson() const
{
    return {{QStringLiteral("currentCash"), currentCash},
            {QStringLiteral("interest"), interest},
            {QStringLiteral("withDrawcash"), withDrawcash},
            {QStringLiteral("remainderCash"), remainderCash},
            {QStringLiteral("levleRecordId"), levleRecordId}};
}

MyTransferListModel MyTransferListModel::read(JsonReader& r)
{
    MyTransferListModel m;
    // The field is text whichever JSON type arrives: 15 and "15" both become "15". toJson writes
    // that text, so a number does not go back out as a number.
    m.id = JsonReader::textForm(r.value(QStringLiteral("id")));
    m.organCode = JsonReader::textForm(r.value(QStringLiteral("organCode")));
    m.name = JsonReader::textForm(r.value(QStringLiteral("name")));
    m.money = JsonReader::textForm(r.value(QStringLiteral("money")));
    return m;
}

ParamMap MyTransferListModel::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("organCode"), organCode},
            {QStringLiteral("name"), name},
            {QStringLiteral("money"), money}};
}

ParamMap ReqAccountTransfer::toJson() const
{
    // Here money is a JSON number, whereas the deposit notice sends the typed text.
    return {{QStringLiteral("sourceid"), sourceid},
            {QStringLiteral("targetid"), targetid},
            {QStringLiteral("money"), money},
            {QStringLiteral("mark"), mark},
            {QStringLiteral("currency"), currency}};
}
