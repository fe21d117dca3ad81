/*
 * Reads the start-up lists from JSON into structs and writes them back. The market and rate
 * replies share one shape, a code, a message and a data list, while the bank and country
 * configuration and the provinces hold their lists directly. Rows are taken through listOf and
 * written through JsonReader::arrayOf. As errors stay in the reader that is passed in, the caller
 * checks it once the outermost read is done.
 */
#include "services/bean/reference_data.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

StockMarketInfo StockMarketInfo::read(JsonReader& r)
{
    StockMarketInfo m;
    // A numeric 101 and the text "101" end up as the same id, so ids can be compared as text.
    // toJson writes the text form in both cases.
    m.id = r.textOrNumber(QStringLiteral("id"));
    m.name = r.text(QStringLiteral("name"));
    // From here on the keys are optional: a market without them still reads, with an empty code
    // and zeros.
    m.code = r.optText(QStringLiteral("code"));
    m.type = r.optInt(QStringLiteral("type"));
    m.businessType = r.optInt(QStringLiteral("businessType"));
    m.delayedState = r.optInt(QStringLiteral("delayedState"));
    return m;
}

QJsonObject StockMarketInfo::toJson() const
{
    return {{QStringLiteral("id"), id},     {QStringLiteral("name"), name},
            {QStringLiteral("code"), code}, {QStringLiteral("type"), type},
            {QStringLiteral("businessType"), businessType}, {QStringLiteral("delayedState"), delayedState}};
}

RespStockMarket RespStockMarket::read(JsonReader& r)
{
    RespStockMarket m;
    m.code = r.text(QStringLiteral("code"));
    m.data = r.listOf<StockMarketInfo>(QStringLiteral("data"));
    m.msg = r.text(QStringLiteral("msg"));
    return m;
}

QJsonObject RespStockMarket::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("data"), JsonReader::arrayOf(data)}, {QStringLiteral("msg"), msg}};
}

RateInfo RateInfo::read(JsonReader& r)
{
    // The braces fill the fields in the order they are declared. Both are QString, so swapping
    // them would still compile and would exchange name and value. The value stays text, so no
    // digits are lost to a double here.
    return {r.text(QStringLiteral("name")), r.text(QStringLiteral("value"))};
}

QJsonObject RateInfo::toJson() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

RespRate RespRate::read(JsonReader& r)
{
    RespRate rate;
    rate.code = r.text(QStringLiteral("code"));
    rate.data = r.listOf<RateInfo>(QStringLiteral("data"));
    rate.msg = r.text(QStringLiteral("msg"));
    return rate;
}

QJsonObject RespRate::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("data"), JsonReader::arrayOf(data)}, {QStringLiteral("msg"), msg}};
}

LoadBankType LoadBankType::read(JsonReader& r)
{
    LoadBankType b;
    b.id = r.integer(QStringLiteral("id"));
    b.name = r.text(QStringLiteral("name"));
    b.code = r.text(QStringLiteral("code"));
    b.sort = r.integer(QStringLiteral("sort"));
    return b;
}

QJsonObject LoadBankType::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("code"), code},
            {QStringLiteral("sort"), sort}};
}

LoadCountryType LoadCountryType::read(JsonReader& r)
{
    LoadCountryType c;
    // The cut is final: an id of 12.7 is held and written back as 12. parent_area_id is read
    // through integer instead, without this cut.
    c.id = r.integerCut(QStringLiteral("id"));
    c.name = r.text(QStringLiteral("name"));
    c.enName = r.text(QStringLiteral("en_name"));
    c.parentAreaId = r.integer(QStringLiteral("parent_area_id"));
    c.areaCode = r.text(QStringLiteral("area_code"));
    c.countryCode = r.text(QStringLiteral("country_code"));
    return c;
}

QJsonObject LoadCountryType::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("en_name"), enName},
            {QStringLiteral("parent_area_id"), parentAreaId},
            {QStringLiteral("area_code"), areaCode},
            {QStringLiteral("country_code"), countryCode}};
}

LoadInitConfig LoadInitConfig::read(JsonReader& r)
{
    LoadInitConfig c;
    c.bankTypeList = r.listOf<LoadBankType>(QStringLiteral("banktype"));
    c.countryTypeList = r.listOf<LoadCountryType>(QStringLiteral("countrytype"));
    return c;
}

QJsonObject LoadInitConfig::toJson() const
{
    // These keys differ from the ones read looks for, so the object written here cannot be fed
    // back into read.
    return {{QStringLiteral("bankTypeList"), JsonReader::arrayOf(bankTypeList)},
            {QStringLiteral("countryTypeList"), JsonReader::arrayOf(countryTypeList)}};
}

CityModel CityModel::read(JsonReader& r)
{
    // The label comes first because the braces follow the field order of the struct.
    return {r.text(QStringLiteral("label")), r.integer(QStringLiteral("value"))};
}

QJsonObject CityModel::toJson() const
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

ProvinceModel ProvinceModel::read(JsonReader& r)
{
    ProvinceModel p;
    p.label = r.text(QStringLiteral("label"));
    p.value = r.integer(QStringLiteral("value"));
    // The nesting ends here, as a city has no children of its own. A province without cities is
    // written with an empty array.
    p.children = r.listOf<CityModel>(QStringLiteral("children"));
    return p;
}

QJsonObject ProvinceModel::toJson() const
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value},
            {QStringLiteral("children"), JsonReader::arrayOf(children)}};
}
