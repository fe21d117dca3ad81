/*
 * Reads the user's bank cards from JSON and builds the request bodies of the card pages. Reading
 * goes through a JsonReader that the caller owns, and each toJson builds a fresh ParamMap from the
 * struct's current values. The two requests that add a card share orNull for their optional
 * fields, so an unset field still appears in the body, as null. No values are checked here before
 * they are sent.
 */
#include "services/bean/bank_card_models.h"

#include "utils/common/json_reader.h"

namespace {
namespace bank_card_models {
// An unset optional becomes JSON null, while a set but empty text stays "". The two differ on the
// wire, so callers should leave a field unset when they mean "none".
QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}
}  // namespace bank_card_models
}  // namespace

// Returns the card even when the reader has recorded an error, so the caller has to ask the reader
// before using it. cardNoTail is not read and stays empty.
BankCardListModel BankCardListModel::read(JsonReader& r)
{
    BankCardListModel c;
    c.cardNo = r.optText(QStringLiteral("cardNo"));
    c.cardNoEdit = r.optText(QStringLiteral("cardNoEdit"));
    c.bankName = r.optText(QStringLiteral("bankName"));
    c.cardType = r.optText(QStringLiteral("cardType"));
    c.logo = r.optText(QStringLiteral("logo"));
    c.backImg = r.optText(QStringLiteral("backImg"));
    c.id = r.optInteger(QStringLiteral("id"));
    c.bankCode = r.optText(QStringLiteral("bankCode"));
    c.province = r.optText(QStringLiteral("province"));
    c.country = r.optText(QStringLiteral("country"));
    c.city = r.optText(QStringLiteral("city"));
    c.branchName = r.optText(QStringLiteral("branchName"));
    c.bankUser = r.optText(QStringLiteral("bankUser"));
    c.bankAccount = r.optText(QStringLiteral("bankAccount"));
    c.swiftCode = r.optText(QStringLiteral("swiftCode"));
    c.pathCode = r.optText(QStringLiteral("pathCode"));
    c.bankAddress = r.optText(QStringLiteral("bankAddress"));
    return c;
}

// Uses the same keys as read, so a card written here can be read back. cardNoTail is left out and
// is lost on that way.
ParamMap BankCardListModel::toJson() const
{
    // The id goes out as a number here, while the requests below carry ids as texts.
    return {{QStringLiteral("cardNo"), cardNo},
            {QStringLiteral("cardNoEdit"), cardNoEdit},
            {QStringLiteral("bankName"), bankName},
            {QStringLiteral("cardType"), cardType},
            {QStringLiteral("logo"), logo},
            {QStringLiteral("backImg"), backImg},
            {QStringLiteral("id"), id},
            {QStringLiteral("bankCode"), bankCode},
            {QStringLiteral("province"), province},
            {QStringLiteral("country"), country},
            {QStringLiteral("city"), city},
            {QStringLiteral("branchName"), branchName},
            {QStringLiteral("bankUser"), bankUser},
            {QStringLiteral("bankAccount"), bankAccount},
            {QStringLiteral("swiftCode"), swiftCode},
            {QStringLiteral("pathCode"), pathCode},
            {QStringLiteral("bankAddress"), bankAddress}};
}

ParamMap ReqBankList::toJson() const
{
    return {{QStringLiteral("type"), type}};
}

ParamMap ReqProvinceCity::toJson() const
{
    return {{QStringLiteral("id"), id}};
}

ParamMap ReqSendVefCode::toJson() const
{
    return {{QStringLiteral("email"), email}, {QStringLiteral("type"), type}};
}

ParamMap ReqDeleteBankCard::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("code"), code}};
}

ParamMap ReqAddBankCard::toJson() const
{
    // A new card of another bank, with id, country, province and city unset, sends those four keys
    // as null and the other four as texts. Changing an existing card differs only in that id holds
    // its text.
    return {{QStringLiteral("id"), bank_card_models::orNull(id)},
            {QStringLiteral("cardNo"), cardNo},
            {QStringLiteral("bankCode"), bankCode},
            {QStringLiteral("branchName"), branchName},
            {QStringLiteral("country"), bank_card_models::orNull(country)},
            {QStringLiteral("province"), bank_card_models::orNull(province)},
            {QStringLiteral("city"), bank_card_models::orNull(city)},
            {QStringLiteral("code"), code}};
}

ParamMap ReqAddOrganBankCard::toJson() const
{
    // Only the id can be null. A free field left blank is still sent, as an empty text.
    return {{QStringLiteral("id"), bank_card_models::orNull(id)},
            {QStringLiteral("bankUser"), bankUser},
            {QStringLiteral("bankAccount"), bankAccount},
            {QStringLiteral("bankName"), bankName},
            {QStringLiteral("swiftCode"), swiftCode},
            {QStringLiteral("pathCode"), pathCode},
            {QStringLiteral("bankAddress"), bankAddress},
            {QStringLiteral("code"), code}};
}
