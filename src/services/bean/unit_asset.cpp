/*
 * Reads and writes the asset figures of each currency through one table that pairs a JSON key with
 * a member of the record. Both directions loop over that table, so they cannot drift apart; only
 * the two texts, accountno and currency, are handled by hand.
 */
#include "services/bean/unit_asset.h"

#include <QJsonArray>

#include "utils/common/json_reader.h"

namespace {
namespace unit_asset {
// The twenty figures in the server's order, with where each lives in the record.
struct Figure {
    const char* key;
    // A pointer to member names the field without an object; `a.*f.field` then reaches it in a
    // given record. Only double members fit.
    double UnitAssetInfo::*field;
};
// A new figure needs a member in the header and a row here. Without the row it stays 0 after
// reading and is missing from the JSON.
constexpr Figure kFigures[] = {
    {"currentCash", &UnitAssetInfo::currentCash},
    {"wccash", &UnitAssetInfo::wccash},
    {"fycash", &UnitAssetInfo::fycash},
    {"netIncome", &UnitAssetInfo::netIncome},
    {"totalValue", &UnitAssetInfo::totalValue},
    {"totalValuecy", &UnitAssetInfo::totalValuecy},
    {"riskRate", &UnitAssetInfo::riskRate},
    {"totalyk", &UnitAssetInfo::totalyk},
    {"holdyk", &UnitAssetInfo::holdyk},
    {"todayyk", &UnitAssetInfo::todayyk},
    {"realcash", &UnitAssetInfo::realcash},
    {"lastdaycash", &UnitAssetInfo::lastdaycash},
    {"todayDeposit", &UnitAssetInfo::todayDeposit},
    {"todayWithdrawal", &UnitAssetInfo::todayWithdrawal},
    {"wtbzj", &UnitAssetInfo::wtbzj},
    {"frozencash", &UnitAssetInfo::frozencash},
    {"levelnum", &UnitAssetInfo::levelnum},
    {"lastdayFrozenCash", &UnitAssetInfo::lastdayFrozenCash},
    {"transfercash", &UnitAssetInfo::transfercash},
    {"totalTransfercash", &UnitAssetInfo::totalTransfercash},
};
}  // namespace unit_asset
}  // namespace

UnitAssetInfo UnitAssetInfo::read(JsonReader& r)
{
    UnitAssetInfo a;
    a.accountno = r.text(QStringLiteral("accountno"));
    a.currency = r.text(QStringLiteral("currency"));
    // The first row, for example, reads "currentCash" and stores it in a.currentCash.
    for (const unit_asset::Figure& f : unit_asset::kFigures)
        a.*f.field = r.number(QString::fromLatin1(f.key));
    return a;
}

QJsonObject UnitAssetInfo::toJson() const
{
    QJsonObject o{{QStringLiteral("accountno"), accountno}, {QStringLiteral("currency"), currency}};
    for (const unit_asset::Figure& f : unit_asset::kFigures)
        o.insert(QString::fromLatin1(f.key), this->*f.field);
    return o;
}

RespUnitAsset RespUnitAsset::read(JsonReader& r)
{
    RespUnitAsset a;
    a.code = r.text(QStringLiteral("code"));
    a.msg = r.text(QStringLiteral("msg"));
    a.data = r.listOf<UnitAssetInfo>(QStringLiteral("data"));
    return a;
}

QJsonObject RespUnitAsset::toJson() const
{
    // Stays an empty array, not null, when there are no records.
    QJsonArray list;
    for (const UnitAssetInfo& a : data)
        list.append(a.toJson());
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), list}};
}
