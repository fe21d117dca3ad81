/*
 * Reads option trades and their exercise records from a JsonReader and maps the option requests to
 * parameters. A trade reads its own fields first, then its exercise records through two helpers
 * that accept a missing key but not a value of the wrong kind. Failures gather in the reader
 * passed in, so the caller has to check it before using the trade. Nearly all fields are optional;
 * the two prices are the exception.
 */
#include "services/bean/trade_option_model.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

namespace {
namespace trade_option_model {

// A missing or null exercise list is empty; one that is there must be a list of records.
QList<OptionExerciseDetail> exerciseList(JsonReader& r, const QString& key)
{
    // Without this test a trade that was never exercised would depend on how listOf() takes an
    // absent key.
    if (!r.has(key))
        return {};
    return r.listOf<OptionExerciseDetail>(key);
}

// A missing or null record under review reads as an empty object: a record with id 0.
OptionExerciseDetail exerciseUnderReview(JsonReader& r, const QString& key)
{
    // Returns the record's initial values without starting a second reader.
    if (!r.has(key))
        return {};
    // The nested object gets a reader of its own, named after the key so that its errors can be
    // traced to it.
    JsonReader inner(r.object(key), key);
    OptionExerciseDetail detail = OptionExerciseDetail::read(inner);
    // The inner reader keeps its failure to itself; unless it is handed on, the outer reader would
    // still look ok.
    if (!inner.ok())
        r.fail(inner.error());
    return detail;
}

}  // namespace trade_option_model
}  // namespace

// The four search fields go out even when they are empty or at their defaults.
ParamMap RepTradeOption::toJson() const
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("contractno"), contractno},
            {QStringLiteral("codeOrName"), codeOrName},
            {QStringLiteral("userid"), userid}};
}

// All six fields are optional, so an object without any of them reads as a record at its defaults
// and does not fail.
OptionExerciseDetail OptionExerciseDetail::read(JsonReader& r)
{
    OptionExerciseDetail d;
    d.id = r.optInteger(QStringLiteral("id"));
    d.exerciseStyle = r.optText(QStringLiteral("exerciseStyle"));
    d.exerciseDate = r.optText(QStringLiteral("exerciseDate"));
    // Amounts stay as the text the server sent: nothing is parsed or rounded, and toJson() gives
    // the same text back.
    d.nominalPrincipal = r.optText(QStringLiteral("nominalPrincipal"));
    d.exercisePrice = r.optText(QStringLiteral("exercisePrice"));
    d.exerciseClearSum = r.optText(QStringLiteral("exerciseClearSum"));
    // "HKDsellRate" and "remark" may come along; nothing shows them.
    return d;
}

// Mirrors read() key by key, so a field added to one belongs in the other.
ParamMap OptionExerciseDetail::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("exerciseStyle"), exerciseStyle},
            {QStringLiteral("exerciseDate"), exerciseDate},
            {QStringLiteral("nominalPrincipal"), nominalPrincipal},
            {QStringLiteral("exercisePrice"), exercisePrice},
            {QStringLiteral("exerciseClearSum"), exerciseClearSum}};
}

TradeOptionModel TradeOptionModel::read(JsonReader& r)
{
    TradeOptionModel m;
    m.id = r.optInteger(QStringLiteral("id"));
    m.marketId = r.optInteger(QStringLiteral("marketId"));
    // Read as text, like the other money fields up to the prices, so a caller that calculates with
    // it has to convert it first.
    m.ykmoney = r.optText(QStringLiteral("ykmoney"));
    m.canNominalPrincipal = r.optText(QStringLiteral("canNominalPrincipal"));
    m.canNominalPrice = r.optText(QStringLiteral("canNominalPrice"));
    m.canNominalDate = r.optText(QStringLiteral("canNominalDate"));
    m.buySelldirection = r.optText(QStringLiteral("buySelldirection"));
    m.lastPrice = r.optText(QStringLiteral("lastPrice"));
    m.marketType = r.optInteger(QStringLiteral("marketType"));
    m.contractNo = r.optText(QStringLiteral("contractNo"));
    m.mType = r.optInteger(QStringLiteral("mType"));
    // The principal and the fee rate fall back to "0" and "0%", while the other optional texts
    // fall back to empty.
    m.principal = r.optText(QStringLiteral("principal"), QStringLiteral("0"));
    m.feeRate = r.optText(QStringLiteral("feeRate"), QStringLiteral("0%"));
    // number() requires its key, so a trade without openPrice or price makes the reader fail,
    // whatever else it holds.
    m.openPrice = r.number(QStringLiteral("openPrice"));
    m.price = r.number(QStringLiteral("price"));
    m.innerCode = r.optText(QStringLiteral("innerCode"));
    m.commodity = r.optText(QStringLiteral("commodity"));
    m.code = r.optText(QStringLiteral("code"));
    m.dueDate = r.optText(QStringLiteral("dueDate"));
    m.cny = r.optText(QStringLiteral("cny"));
    m.structStr = r.optText(QStringLiteral("structStr"));
    m.accountCurrency = r.optText(QStringLiteral("accountCurrency"));
    m.principalCny = r.optText(QStringLiteral("principalCny"));
    m.optionFeeCurrency = r.optText(QStringLiteral("optionFeeCurrency"));
    m.settlePriceCurrency = r.optText(QStringLiteral("settlePriceCurrency"));
    m.optionStyleStr = r.optText(QStringLiteral("optionStyleStr"));
    // The JSON key is a reserved word in C++, so the member has another name; "structStr" above is
    // a separate key.
    m.structCode = r.optText(QStringLiteral("struct"));
    m.timeLimit = r.optText(QStringLiteral("timeLimit"));
    m.tradeDate = r.optText(QStringLiteral("tradeDate"));
    m.optionFee = r.optText(QStringLiteral("optionFee"));
    m.optionRate = r.optText(QStringLiteral("optionRate"));
    // The number and its text are read from two keys and neither is derived from the other, so
    // they agree only as far as the server's reply does. The same holds for status and statusStr.
    m.stopType = r.optInteger(QStringLiteral("stopType"));
    m.stopTypeStr = r.optText(QStringLiteral("stopTypeStr"));
    m.stopDate = r.optText(QStringLiteral("stopDate"));
    m.settleMoney = r.optText(QStringLiteral("settleMoney"));
    m.file1 = r.optText(QStringLiteral("file1"));
    m.file2 = r.optText(QStringLiteral("file2"));
    m.status = r.optInteger(QStringLiteral("status"));
    m.statusStr = r.optText(QStringLiteral("statusStr"));
    m.isCanNominal = r.optInteger(QStringLiteral("isCanNominal"));
    // The nested records come last, but a failure in them counts as much as one in the trade's own
    // fields, since it ends up in the same reader.
    m.optionexerciseList = trade_option_model::exerciseList(r, QStringLiteral("optionexerciseList"));
    // Despite its key this is one record and not a list; id 0 tells that nothing is under review.
    m.checkOptionexerciseList = trade_option_model::exerciseUnderReview(r, QStringLiteral("checkOptionexerciseList"));
    // "principalAppleXq" may come along; nothing uses it.
    return m;
}

// Writes fewer keys than read() takes: accountCurrency, canNominalPrice, isCanNominal and both
// exercise fields are left out. A trade that goes through this map and back therefore returns with
// those at their defaults.
ParamMap TradeOptionModel::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("marketType"), marketType},
            {QStringLiteral("marketId"), marketId},
            {QStringLiteral("ykmoney"), ykmoney},
            {QStringLiteral("canNominalPrincipal"), canNominalPrincipal},
            {QStringLiteral("canNominalDate"), canNominalDate},
            {QStringLiteral("buySelldirection"), buySelldirection},
            {QStringLiteral("lastPrice"), lastPrice},
            {QStringLiteral("contractNo"), contractNo},
            {QStringLiteral("mType"), mType},
            {QStringLiteral("principal"), principal},
            {QStringLiteral("feeRate"), feeRate},
            {QStringLiteral("openPrice"), openPrice},
            {QStringLiteral("price"), price},
            {QStringLiteral("innerCode"), innerCode},
            {QStringLiteral("commodity"), commodity},
            {QStringLiteral("code"), code},
            {QStringLiteral("dueDate"), dueDate},
            {QStringLiteral("cny"), cny},
            {QStringLiteral("principalCny"), principalCny},
            {QStringLiteral("optionFeeCurrency"), optionFeeCurrency},
            {QStringLiteral("settlePriceCurrency"), settlePriceCurrency},
            {QStringLiteral("structStr"), structStr},
            {QStringLiteral("struct"), structCode},
            {QStringLiteral("timeLimit"), timeLimit},
            {QStringLiteral("tradeDate"), tradeDate},
            {QStringLiteral("optionFee"), optionFee},
            {QStringLiteral("optionRate"), optionRate},
            {QStringLiteral("stopType"), stopType},
            {QStringLiteral("stopTypeStr"), stopTypeStr},
            {QStringLiteral("stopDate"), stopDate},
            {QStringLiteral("settleMoney"), settleMoney},
            {QStringLiteral("file1"), file1},
            {QStringLiteral("file2"), file2},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusStr"), statusStr}};
}

// Describes one file by name and url; AddOptionFile gathers these into its list.
ParamMap AddOptionFileReq::toJson() const
{
    return {{QStringLiteral("fileName"), fileName}, {QStringLiteral("url"), url}};
}

ParamMap AddOptionFile::toJson() const
{
    // An empty list still sends "file" as [], and the files keep the order in which they were
    // added.
    QJsonArray files;
    // A QJsonArray takes JSON values, so each file's ParamMap is turned into an object first.
    for (const AddOptionFileReq& f : file)
        files.append(f.toJson().toObject());
    // The id sits beside the list, so one request carries several files for a single id.
    return {{QStringLiteral("file"), files}, {QStringLiteral("id"), id}};
}
