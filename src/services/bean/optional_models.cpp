/*
 * Reads and writes the watch list and the market-index reply, and builds the requests for both.
 * The index reply is read strictly, level by level, with failures in the nested object passed up
 * to the outer reader. The watch list is strict only about its outer keys: its groups and their
 * entries each get a reader of their own, so a bad one is dropped, logged and counted without
 * failing the reply.
 */
#include "services/bean/optional_models.h"

#include <QJsonArray>

#include "utils/common/console.h"
#include "utils/common/json_reader.h"

ParamMap ReqStockMarketIndex::toJson() const
{
    return {{QStringLiteral("isDelay"), isDelay}, {QStringLiteral("marketType"), marketType}};
}

ParamMap ReqOptional::toJson() const
{
    return {{QStringLiteral("types"), types}, {QStringLiteral("id"), id}};
}

IndexInfo IndexInfo::read(JsonReader& r)
{
    IndexInfo i;
    i.code = r.text(QStringLiteral("code"));
    i.lastPrice = r.number(QStringLiteral("lastPrice"));
    i.changeValue = r.number(QStringLiteral("changeValue"));
    i.changeRate = r.number(QStringLiteral("changeRate"));
    return i;
}

QJsonObject IndexInfo::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("lastPrice"), lastPrice},
            {QStringLiteral("changeValue"), changeValue}, {QStringLiteral("changeRate"), changeRate}};
}

StockMarketIndexInfo StockMarketIndexInfo::read(JsonReader& r)
{
    return {r.listOf<IndexInfo>(QStringLiteral("indexInfos"))};
}

QJsonObject StockMarketIndexInfo::toJson() const
{
    QJsonArray list;
    for (const IndexInfo& i : indexInfos)
        list.append(i.toJson());
    return {{QStringLiteral("indexInfos"), list}};
}

RespStockMarketIndex RespStockMarketIndex::read(JsonReader& r)
{
    RespStockMarketIndex m;
    m.code = r.integer(QStringLiteral("code"));
    m.msg = r.text(QStringLiteral("msg"));
    // The nested object gets its own reader, named "data" for its messages. What goes wrong in it
    // is unknown to r until it is passed on below.
    JsonReader data(r.object(QStringLiteral("data")), QStringLiteral("data"));
    m.data = StockMarketIndexInfo::read(data);
    // The inner error is passed up only while r has none. If r already failed, for instance on
    // data itself, its own reason is the useful one and must not be replaced by a follow-up error
    // from the nested reader.
    if (r.ok() && !data.ok())
        r.fail(data.error());
    return m;
}

QJsonObject RespStockMarketIndex::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data.toJson()}};
}

OptionalInfo OptionalInfo::read(JsonReader& r)
{
    OptionalInfo o;
    o.id = r.integer(QStringLiteral("id"));
    o.name = r.text(QStringLiteral("name"));
    o.code = r.text(QStringLiteral("code"));
    o.innerCode = r.text(QStringLiteral("innerCode"));
    o.marketNo = r.text(QStringLiteral("marketNo"));
    o.type = r.integer(QStringLiteral("type"));
    o.lastPrice = r.number(QStringLiteral("lastPrice"));
    o.closePrice = r.integer(QStringLiteral("closePrice"));
    o.riseNum = r.number(QStringLiteral("riseNum"));
    o.risePercent = r.number(QStringLiteral("risePercent"));
    o.state = r.integer(QStringLiteral("state"));
    o.modifyTime = r.integer(QStringLiteral("modifyTime"));
    o.stockType = r.integer(QStringLiteral("stockType"));
    return o;
}

QJsonObject OptionalInfo::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("code"), code},
            {QStringLiteral("innerCode"), innerCode},
            {QStringLiteral("marketNo"), marketNo},
            {QStringLiteral("type"), type},
            {QStringLiteral("lastPrice"), lastPrice},
            {QStringLiteral("closePrice"), closePrice},
            {QStringLiteral("riseNum"), riseNum},
            {QStringLiteral("risePercent"), risePercent},
            {QStringLiteral("state"), state},
            {QStringLiteral("modifyTime"), modifyTime},
            {QStringLiteral("stockType"), stockType}};
}

namespace {
namespace optional_models {
// Reads the objects of `items` one by one: an element that does not read is left out and logged.
template <class T>
QList<T> readEach(const QJsonArray& items, const QString& where, int* skipped)
{
    // T can be any type with a static read(JsonReader&). The kept elements stay in their order,
    // but their positions shift when one is dropped. skipped must point to a counter, which is
    // added to and not reset.
    QList<T> out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Names the element for the console line, for example "data[2]" or "group 3 list[0]".
        const QString place = QStringLiteral("%1[%2]").arg(where).arg(i);
        QString why = QStringLiteral("not an object");
        std::optional<T> value;
        if (items[i].isObject()) {
            JsonReader reader(items[i].toObject(), place);
            value = T::read(reader);
            if (!reader.ok()) {
                why = reader.error();
                // read returns a value even when the reader failed, so the partly filled one is
                // thrown away here; otherwise it would be appended below.
                value.reset();
            }
        } else {
            // The reader was given the place when it was made; this branch has no reader, so it
            // adds the place itself, as in "data[2]: not an object".
            why = place + QStringLiteral(": ") + why;
        }
        if (value) {
            out.append(std::move(*value));
        } else {
            ++*skipped;
            Console::print(QStringLiteral("watch list entry skipped: ") + why);
        }
    }
    return out;
}

// Carries a group together with the number of its entries that were dropped, since OptionalList
// has no field for that. Its static read lets readEach treat groups and entries alike.
struct OptionalGroup {
    OptionalList group;
    int skipped = 0;

    // The group's own keys are strict; its entries are read one by one.
    static OptionalGroup read(JsonReader& r)
    {
        OptionalGroup g;
        g.group.type = r.integer(QStringLiteral("type"));
        const QJsonArray items = r.array(QStringLiteral("list"));
        // Entries are looked at only if the group's own keys fitted. Otherwise the outer readEach
        // drops the whole group and counts it as one, whatever it held.
        if (r.ok())
            g.group.list = readEach<OptionalInfo>(items, QStringLiteral("group %1 list").arg(g.group.type), &g.skipped);
        return g;
    }
};
}  // namespace optional_models
}  // namespace

// Takes the entries through listOf and has no skip count. The watch-list reply does not come
// through here; it reads its groups as OptionalGroup.
OptionalList OptionalList::read(JsonReader& r)
{
    OptionalList o;
    o.type = r.integer(QStringLiteral("type"));
    o.list = r.listOf<OptionalInfo>(QStringLiteral("list"));
    return o;
}

QJsonObject OptionalList::toJson() const
{
    QJsonArray items;
    for (const OptionalInfo& i : list)
        items.append(i.toJson());
    return {{QStringLiteral("type"), type}, {QStringLiteral("list"), items}};
}

RespOptionalList RespOptionalList::read(JsonReader& r)
{
    RespOptionalList o;
    o.code = r.text(QStringLiteral("code"));
    o.msg = r.text(QStringLiteral("msg"));
    const QJsonArray groups = r.array(QStringLiteral("data"));
    // Without a proper code, msg and data array there is nothing to go through: data stays empty
    // and the failure is left in r for the caller.
    if (!r.ok())
        return o;
    int skippedGroups = 0;
    // r is not involved from here on, so it stays ok even if every group is dropped; the caller
    // then sees an empty list and can tell why only from skipped.
    const QList<optional_models::OptionalGroup> read = optional_models::readEach<optional_models::OptionalGroup>(groups, QStringLiteral("data"), &skippedGroups);
    o.skipped = skippedGroups;
    for (const optional_models::OptionalGroup& g : read) {
        o.data.append(g.group);
        // Adds the entries dropped inside the kept groups to the dropped groups: one unreadable
        // group and two bad entries elsewhere make 3.
        o.skipped += g.skipped;
    }
    return o;
}

QJsonObject RespOptionalList::toJson() const
{
    // skipped describes one particular read and is not written.
    QJsonArray groups;
    for (const OptionalList& g : data)
        groups.append(g.toJson());
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), groups}};
}
