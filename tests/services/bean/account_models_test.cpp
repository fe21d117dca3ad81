// Reading rules and request bodies of the account, money, option, deal and card models.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "services/bean/bank_card_models.h"
#include "services/bean/deal_history_models.h"
#include "services/bean/finance_record.h"
#include "services/bean/fund_details.h"
#include "services/bean/fund_movement_models.h"
#include "services/bean/model_list.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "support/test_support.h"
#include "utils/common/json_reader.h"

namespace {
namespace account_models_test {
// Reads small JSON samples into the models and compares the request bodies they write, mostly as
// exact bytes. read<T> turns a sample into a model, or into an empty optional when a required key
// is missing or a value has the wrong JSON type. Two kinds of text field matter throughout: a
// plain one accepts only a text, while one kept in text form also takes numbers and turns them
// into text. On the way out, a model's toJson gives an ordered ParamMap, whose own toJson or
// toQuery makes the final text. The tests share no state and can run in any order.
template <class T>
std::optional<T> read(const char* json, QString* why = nullptr)
{
    return JsonReader::readObject<T>(jsonObject(json), why);
}

// Joins the keys in the order the map holds them, so one comparison catches a misspelt, missing,
// extra or misplaced key.
QString keysOf(const ParamMap& map)
{
    QStringList keys;
    for (const auto& [key, value] : map.entries())
        keys.append(key);
    return keys.join(QLatin1Char(','));
}
}  // namespace account_models_test
}  // namespace

TEST(OptionModels, MissingKeysTakeTheirDefaults)
{
    // Of the keys whose defaults are checked below, none is in the sample; the two prices are
    // there because a contract without its opening price is refused.
    const auto c = account_models_test::read<TradeOptionModel>(R"({"openPrice": 10, "price": 10.5, "principalAppleXq": "0"})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->principal, QStringLiteral("0"));
    EXPECT_EQ(c->feeRate, QStringLiteral("0%"));
    EXPECT_EQ(c->mType, 0);
    EXPECT_FALSE(c->isCall());  // shown as a put
    EXPECT_TRUE(c->optionexerciseList.isEmpty());
    // Without a record under review there still is one: id 0, every text empty.
    EXPECT_EQ(c->checkOptionexerciseList.id, 0);
    EXPECT_TRUE(c->checkOptionexerciseList.exerciseDate.isEmpty());
    EXPECT_DOUBLE_EQ(c->price, 10.5);

    // An explicit null is treated like a missing key: principal becomes "0" again, and the null
    // list does not make the contract unreadable.
    const auto withNulls = account_models_test::read<TradeOptionModel>(
        R"({"openPrice": 1, "price": 2, "principal": null, "mType": 1, "optionexerciseList": null,
            "checkOptionexerciseList": {"id": 9, "exerciseDate": "2026-01-02", "HKDsellRate": "1.07", "remark": "x"}})");
    ASSERT_TRUE(withNulls);
    EXPECT_EQ(withNulls->principal, QStringLiteral("0"));
    // An mType of 1 is a call, whereas the default 0 above is a put.
    EXPECT_TRUE(withNulls->isCall());
    EXPECT_EQ(withNulls->checkOptionexerciseList.id, 9);
}

TEST(OptionModels, ContractsThatDoNotFitAreRefused)
{
    // Each sample breaks a single rule, so an unexpected success points straight at the rule that
    // was lost. The last two put a number where a record belongs and a list where a single record
    // belongs.
    const char* bad[] = {
        R"({"price": 1})",                                         // no opening price
        R"({"openPrice": "1", "price": 1})",                       // price as a text
        R"({"openPrice": 1, "price": 1, "id": "301"})",            // integer key as a text
        R"({"openPrice": 1, "price": 1, "feeRate": 1.2})",         // text key as a number
        R"({"openPrice": 1, "price": 1, "optionexerciseList": [1]})",
        R"({"openPrice": 1, "price": 1, "checkOptionexerciseList": []})",
    };
    for (const char* json : bad)
        EXPECT_FALSE(account_models_test::read<TradeOptionModel>(json)) << json;
}

TEST(OptionModels, MapFormAndAttachmentBody)
{
    const auto c = account_models_test::read<TradeOptionModel>(R"({"openPrice": 1, "price": 2, "struct": "1", "accountCurrency": "HKD"})");
    const ParamMap map = c->toJson();
    // The sample has four keys, yet the map has 36: fields that were not in the reply are written
    // as well. A field added to the map changes this count.
    EXPECT_EQ(map.size(), 36);
    EXPECT_EQ(map.entries()[1].first, QStringLiteral("marketType"));
    // "struct" is a reserved word in C++, so no member can bear that name, but the key must keep
    // it in both directions.
    EXPECT_EQ(map.value(QStringLiteral("struct")).toString(), QStringLiteral("1"));
    // The currency and the exercise list can be part of a reply but are not sent back.
    EXPECT_FALSE(map.contains(QStringLiteral("accountCurrency")));
    EXPECT_FALSE(map.contains(QStringLiteral("optionexerciseList")));

    const AddOptionFile attach{{{QString(), QStringLiteral("obj1")}}, 302};
    // The first toJson builds the ParamMap, the second its bytes.
    EXPECT_EQ(attach.toJson().toJson(), QByteArray(R"({"file":[{"fileName":"","url":"obj1"}],"id":302})"));
    const RepTradeOption list{QString(), QString(), QStringLiteral("00001"), 42};
    // The keys are not in alphabetical order, as they would be after passing through a
    // QJsonObject, so this pins the order of the ParamMap.
    EXPECT_EQ(list.toJson().toJson(), QByteArray(R"({"status":"","contractno":"","codeOrName":"00001","userid":42})"));
}

TEST(FinanceModels, RecordsAreReadAllOrNothing)
{
    // A complete record with all 23 keys; the cases below each change or remove one of them.
    QJsonObject full = jsonObject(R"({"id": 7, "businessType": "3", "accountNo": "8001", "leverRate": "1:2", "yearRate": "6%",
        "closeLine": "110%", "warnLine": "130%", "effectMonth": "6个月", "takeEffectDate": "", "expireDate": "",
        "status": "生效中", "statusVal": "effect", "applyDate": "", "enCreditCash": 500000, "enRealCash": 1234.5,
        "enCreditCashCurrency": "HKD", "enRealCashCurrency": "HKD", "stopCheckDate": "", "stopSubmitDate": "",
        "changeContractButton": 1, "stopContractButton": 0, "renewalType": 3, "renewalTypeStr": "锁定"})");
    // "enRealCash" keeps the text form of whatever arrives.
    const std::pair<QJsonValue, QString> realCash[] = {
        {1234.5, QStringLiteral("1234.5")}, {500000, QStringLiteral("500000")}, {QStringLiteral("300000.00"), QStringLiteral("300000.00")}, {QJsonValue(), QStringLiteral("null")}};
    for (const auto& [value, text] : realCash) {
        // insert replaces the value, so after the loop the record still holds the last case, a
        // null.
        full.insert(QStringLiteral("enRealCash"), value);
        const auto record = JsonReader::readObject<RespFinanceRecord>(full);
        ASSERT_TRUE(record) << text.toStdString();
        EXPECT_EQ(record->enRealCash, text);
        // A mark that is not part of the reply and starts out false.
        EXPECT_FALSE(record->selected);
    }
    // 23 is the number of keys in the sample, so the selected mark is not written out. It also
    // shows that a null "enRealCash" can be read, while the loop below refuses the record once the
    // key is gone.
    EXPECT_EQ(JsonReader::readObject<RespFinanceRecord>(full)->toJson().size(), 23);
    // The three keys stand for three kinds of field: text form, plain text and integer.
    for (const char* key : {"enRealCash", "statusVal", "renewalType"}) {
        QJsonObject missing = full;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(JsonReader::readObject<RespFinanceRecord>(missing)) << key;
    }
    // The record's id is sent back ("id" or "applyId"): an id past 2^53 keeps every digit.
    QJsonObject bigId = full;
    // Parsed from JSON text so that the number stays an integer. As a double it would be rounded,
    // since neighbouring doubles of this size are 256 apart.
    bigId.insert(QStringLiteral("id"), QJsonDocument::fromJson(R"([1234567890123456789])").array().at(0));
    const auto record = JsonReader::readObject<RespFinanceRecord>(bigId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, 1234567890123456789);
    EXPECT_TRUE(record->toJson().toJson().startsWith(R"({"id":1234567890123456789,)"));
    // The query form is checked too, because it turns the number into text separately from the
    // JSON form.
    EXPECT_TRUE(record->toJson().toQuery().startsWith(QStringLiteral("id=1234567890123456789&")));

    // "enCreditCash" must be a number, so the text that "enRealCash" accepts makes this record
    // unreadable.
    full.insert(QStringLiteral("enCreditCash"), QStringLiteral("500000"));
    EXPECT_FALSE(JsonReader::readObject<RespFinanceRecord>(full));

    // A null data is an empty table, not a failure.
    EXPECT_TRUE(readModelList<RespFinanceRecord>(QJsonValue())->isEmpty());
    // One row that does not fit fails the whole list; it is not skipped.
    EXPECT_FALSE(readModelList<ConfigurationItem>(QJsonArray{QJsonObject{{"ID", "1"}}}));
}

TEST(FundModels, CapitalFlowRepliesAndRows)
{
    // The first row has only its amount and shows the defaults, the second has the three numbers
    // the first one lacks.
    const auto reply = account_models_test::read<RespFundDetails>(R"({"code": 0, "data": [{"money": "10.00"}, {"type": 4, "direction": 2, "status": 1}]})");
    ASSERT_TRUE(reply);
    // The reply carried the number 0, and the model holds the text "0".
    EXPECT_EQ(reply->code, QStringLiteral("0"));
    EXPECT_EQ(reply->msg, QString());
    const FundDetailsInfo& bare = reply->data[0];
    EXPECT_EQ(bare.type, 0);
    EXPECT_EQ(bare.direction, 0);
    // A missing status stays unset while type and direction become 0, so "no status" can be told
    // apart from status 0.
    EXPECT_FALSE(bare.status.has_value());
    EXPECT_TRUE(bare.createDate.isEmpty());
    EXPECT_EQ(bare.toJson().value(QStringLiteral("status")), QJsonValue());
    EXPECT_EQ(reply->data[1].status, 1);
    EXPECT_EQ(account_models_test::keysOf(reply->toJson()), QStringLiteral("code,msg,data"));

    // In this envelope a null data is a failure, unlike in readModelList, which makes an empty
    // list of it.
    EXPECT_FALSE(account_models_test::read<RespFundTransferDetails>(R"({"code": "0", "data": null})"));
    EXPECT_FALSE(account_models_test::read<RespFundTransferDetails>(R"({"code": "0", "data": [{"type": "4"}]})"));
    // The amount is plain text here, so the number 10 is refused where "10.00" was read.
    EXPECT_FALSE(account_models_test::read<RespFundDetails>(R"({"code": "0", "data": [{"money": 10}]})"));
}

TEST(FundModels, TextFormsDefaultsAndRequiredKeys)
{
    // The id arrives as a number and is kept as "88001"; the missing amount becomes the word
    // "null" and not an empty text.
    const auto account = account_models_test::read<MyTransferListModel>(R"({"id": 88001, "organCode": "ORB", "name": "证券账户"})");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, QStringLiteral("88001"));
    EXPECT_EQ(account->money, QStringLiteral("null"));
    // Organisation code and name are joined by two spaces.
    EXPECT_EQ(account->title(), QStringLiteral("ORB  证券账户"));
    // Both forms of id are accepted, and 35200.5 keeps its decimal.
    EXPECT_EQ(account_models_test::read<MyTransferListModel>(R"({"id": "7", "money": 35200.5})")->money, QStringLiteral("35200.5"));

    const auto upload = account_models_test::read<RespUploadPicture>(R"({"url": "u", "object_id": "o"})");
    ASSERT_TRUE(upload);
    // The file name may be missing, but the next sample is refused for lacking "object_id".
    EXPECT_TRUE(upload->fileName.isEmpty());
    EXPECT_FALSE(account_models_test::read<RespUploadPicture>(R"({"url": "u", "fileName": "f"})"));

    EXPECT_FALSE(account_models_test::read<FxCashModel>(R"({"currentCash": 1, "interest": 0, "withDrawcash": 1, "remainderCash": 0})"));
    EXPECT_FALSE(account_models_test::read<CurrencyMoneyInfo>(R"({"id": 1, "price": "1", "chargeDate": "", "currency": "", "orderNo": "", "status": 1})"));

    // The second proof slot alone is sent alone.
    EXPECT_EQ(ReqTradeOfflineGolden::joinFiles({QString(), QStringLiteral("obj2")}), QStringLiteral("obj2"));
    // Filled slots are joined by a comma in slot order; an empty slot leaves no stray comma
    // behind, as the case above shows.
    EXPECT_EQ(ReqTradeOfflineGolden::joinFiles({QStringLiteral("obj1"), QStringLiteral("obj2")}), QStringLiteral("obj1,obj2"));
    const ReqAccountTransfer transfer{QStringLiteral("88001"), QStringLiteral("88002"), 1500.5, QStringLiteral("m"), QStringLiteral("HKD")};
    // The amount goes out as a JSON number although the account ids are texts.
    EXPECT_EQ(transfer.toJson().toJson(), QByteArray(R"({"sourceid":"88001","targetid":"88002","money":1500.5,"mark":"m","currency":"HKD"})"));
}

TEST(DealModels, SummaryRowsKeepNumbersInTextForm)
{
    // Mixes the ways a value can arrive: numbers and a text for text-form fields, a null for
    // "cny", and no "money" at all.
    const auto row = account_models_test::read<StockHzInfoModel>(
        R"({"num": 100, "price": 12.5, "tradeTypeName": "买入", "commodityid": "1001", "tradeType": 1, "cny": null})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->num, QStringLiteral("100"));
    EXPECT_EQ(row->price, QStringLiteral("12.5"));
    EXPECT_EQ(row->commodityid, QStringLiteral("1001"));
    EXPECT_EQ(row->money, QStringLiteral("null"));
    // "cny" is plain text, so its null becomes an empty text, whereas the missing "money" above
    // turns into "null".
    EXPECT_EQ(row->cny, QString());
    EXPECT_EQ(account_models_test::keysOf(row->toJson()),
              QStringLiteral("cny,code,commodityid,marketCode,date,name,money,num,price,tradeType,tradeTypeName,yk,innerCode"));
    // Fields in text form do not fail on odd types, so even a boolean and a list leave the row
    // readable.
    EXPECT_TRUE(account_models_test::read<StockHzInfoModel>(R"({"tradeTypeName": "卖出", "yk": true, "money": [1]})"));
    // "tradeTypeName" is required, and a row without it is refused.
    EXPECT_FALSE(account_models_test::read<StockHzInfoModel>(R"({"num": 1})"));
    // "code" is plain text, so the number 700 is refused although "num" would accept it.
    EXPECT_FALSE(account_models_test::read<StockHzInfoModel>(R"({"tradeTypeName": "买入", "code": 700})"));
}

TEST(DealModels, RequestSpellings)
{
    // The three requests spell the same ideas differently: startDate, startTime or dateStart for
    // the first day, and codeOrname or codeOrName for the filter. Making them uniform would change
    // what is sent.
    EXPECT_EQ(ReqStockOrderDealList({QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"), QString()}).toJson().toJson(),
              QByteArray(R"({"startDate":"2026-01-01","endDate":"2026-01-31","codeOrname":""})"));
    EXPECT_EQ(account_models_test::keysOf(ReqStockOrderHzList{}.toJson()), QStringLiteral("startTime,endTime,codeOrname,userid"));
    EXPECT_EQ(account_models_test::keysOf(ReqTradeExport{}.toJson()), QStringLiteral("dateStart,dateEnd,codeOrName,userid"));
}

TEST(BankCardModels, ReadingRulesAndBodies)
{
    // A null card number reads as an empty text and the missing id as 0; neither makes the card
    // unreadable.
    const auto card = account_models_test::read<BankCardListModel>(R"({"cardNo": null, "bankName": "港岛银行"})");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->id, 0);
    EXPECT_EQ(card->cardNo, QString());
    // All 17 keys are written, although the sample had two.
    EXPECT_EQ(card->toJson().size(), 17);
    // The card number has to arrive as text; digits sent as a JSON number are refused.
    EXPECT_FALSE(account_models_test::read<BankCardListModel>(R"({"cardNo": 6217000012345678})"));
    EXPECT_FALSE(account_models_test::read<BankCardListModel>(R"({"id": "601"})"));

    // The id and the three parts of the address are left unset on purpose.
    ReqAddBankCard newCard{std::nullopt, QStringLiteral("6217"), QStringLiteral("QTYH"), QStringLiteral("b"),
                           std::nullopt, std::nullopt, std::nullopt, QStringLiteral("123456")};
    // Unset fields are sent as null and not left out, so the body has the same eight keys whatever
    // is filled in.
    EXPECT_EQ(newCard.toJson().toJson(),
              QByteArray(R"({"id":null,"cardNo":"6217","bankCode":"QTYH","branchName":"b","country":null,"province":null,"city":null,"code":"123456"})"));
    ReqAddOrganBankCard organ;
    // Set here to show that a given id is passed on as text; the key list alone would not show its
    // value.
    organ.id = QStringLiteral("603");
    EXPECT_EQ(account_models_test::keysOf(organ.toJson()), QStringLiteral("id,bankUser,bankAccount,bankName,swiftCode,pathCode,bankAddress,code"));
    EXPECT_EQ(organ.toJson().value(QStringLiteral("id")).toString(), QStringLiteral("603"));
    // The caller gives only the address; the type "2" is filled in by the request itself.
    EXPECT_EQ(ReqSendVefCode{QStringLiteral("a@b.c")}.toJson().toJson(), QByteArray(R"({"email":"a@b.c","type":"2"})"));
}
