/*
 * Moves the stock universe between JSON and its records, in two ways with the same keys. The
 * JsonReader and QJsonObject functions work on a parsed document; the JsonStream and JsonWriter
 * functions work straight on the text and serve fromText() and toText(). Each level hands its
 * lists to the level below: the reply to the market areas, an area to StockInfo. A key added to
 * one way has to be added to the other, or the cache text and the document form drift apart.
 */
#include "services/bean/resp_stock_index.h"

#include <algorithm>
#include <iterator>

#include <QJsonArray>

#include "utils/common/json_reader.h"
#include "utils/common/json_stream.h"

namespace {
namespace resp_stock_index {
// An empty list still writes its key with [], because the readers require each of the four list
// keys.
void writeList(JsonWriter& out, QLatin1StringView key, const QList<StockInfo>& list)
{
    out.key(key);
    out.beginArray();
    for (const StockInfo& s : list)
        s.write(out);
    out.endArray();
}
}  // namespace resp_stock_index
}  // namespace

StockIndexInfo StockIndexInfo::read(JsonReader& r)
{
    StockIndexInfo g;
    g.id = r.integer(QStringLiteral("id"));
    g.name = r.text(QStringLiteral("name"));
    g.marketCode = r.text(QStringLiteral("marketCode"));
    g.stockList = r.listOf<StockInfo>(QStringLiteral("stockList"));
    g.hotPlateList = r.listOf<StockInfo>(QStringLiteral("hotPlateList"));
    g.stockIndexList = r.listOf<StockInfo>(QStringLiteral("stockIndexList"));
    g.plateList = r.listOf<StockInfo>(QStringLiteral("plateList"));
    return g;
}

StockIndexInfo StockIndexInfo::read(JsonStream& in)
{
    StockIndexInfo g;
    if (!in.enterObject())
        return g;
    // Every key is required: one bit each, in the order of `keys`.
    static const char* const keys[] = {"id", "name", "marketCode", "stockList", "hotPlateList", "stockIndexList", "plateList"};
    // Parallel to keys[3] to keys[6], so the order of both arrays has to change together.
    QList<StockInfo>* lists[] = {&g.stockList, &g.hotPlateList, &g.stockIndexList, &g.plateList};
    // The bits tell an absent list from an empty one, which look the same in the record. A
    // complete area ends at 127, all seven bits.
    unsigned seen = 0;
    QByteArrayView key;
    while (in.nextKey(&key)) {
        if (key == "id") {
            // The bit is set only when the value was read, so a key that is present but unreadable
            // does not count as seen.
            seen |= in.integer(key, &g.id) ? 1U : 0U;
        } else if (key == "name") {
            seen |= in.text(key, &g.name) ? 2U : 0U;
        } else if (key == "marketCode") {
            seen |= in.text(key, &g.marketCode) ? 4U : 0U;
        } else {
            // The search starts at the fourth name, since the first three are handled above.
            const auto list = std::find_if(std::begin(keys) + 3, std::end(keys), [&](const char* k) { return key == k; });
            if (list == std::end(keys)) {
                // The value of an unknown key has to be consumed, or the next nextKey() would
                // start in the middle of it.
                in.skipValue();
                continue;
            }
            // For "hotPlateList" the index is 4: the records go to lists[1] and bit 16 is set.
            const auto index = list - std::begin(keys);
            *lists[index - 3] = in.listOf<StockInfo>(key);
            // This bit says only that the key came; a list that does not read has to show in
            // in.ok().
            seen |= 1U << index;
        }
    }
    // Runs only while the stream is ok, so an earlier reading error is not followed by one about a
    // missing key.
    for (unsigned i = 0; i < std::size(keys) && in.ok(); ++i) {
        if (!(seen & (1U << i)))
            in.missing(keys[i]);
    }
    return g;
}

// QJsonObject keeps its keys sorted, so the documented key order comes from write() and not from
// here.
QJsonObject StockIndexInfo::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("marketCode"), marketCode},
            {QStringLiteral("stockList"), JsonReader::arrayOf(stockList)},
            {QStringLiteral("hotPlateList"), JsonReader::arrayOf(hotPlateList)},
            {QStringLiteral("stockIndexList"), JsonReader::arrayOf(stockIndexList)},
            {QStringLiteral("plateList"), JsonReader::arrayOf(plateList)}};
}

void StockIndexInfo::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(QLatin1StringView("id"));
    out.value(id);
    out.key(QLatin1StringView("name"));
    out.value(name);
    out.key(QLatin1StringView("marketCode"));
    out.value(marketCode);
    resp_stock_index::writeList(out, QLatin1StringView("stockList"), stockList);
    resp_stock_index::writeList(out, QLatin1StringView("hotPlateList"), hotPlateList);
    resp_stock_index::writeList(out, QLatin1StringView("stockIndexList"), stockIndexList);
    resp_stock_index::writeList(out, QLatin1StringView("plateList"), plateList);
    out.endObject();
}

RespStockIndex RespStockIndex::read(JsonReader& r)
{
    RespStockIndex s;
    s.msg = r.text(QStringLiteral("msg"));
    s.code = r.text(QStringLiteral("code"));  // a numeric code does not read
    s.data = r.listOf<StockIndexInfo>(QStringLiteral("data"));
    return s;
}

RespStockIndex RespStockIndex::read(JsonStream& in)
{
    RespStockIndex s;
    if (!in.enterObject())
        return s;
    static const char* const keys[] = {"msg", "code", "data"};
    // Bits 1, 2 and 4 stand for msg, code and data, in the order of keys; 7 means complete.
    unsigned seen = 0;
    QByteArrayView key;
    while (in.nextKey(&key)) {
        if (key == "msg") {
            seen |= in.text(key, &s.msg) ? 1U : 0U;
        } else if (key == "code") {
            seen |= in.text(key, &s.code) ? 2U : 0U;  // a numeric code does not read
        } else if (key == "data") {
            // Assigned and not appended, so a repeated "data" replaces the earlier list.
            s.data = in.listOf<StockIndexInfo>(key);
            seen |= 4U;
        } else {
            in.skipValue();
        }
    }
    for (unsigned i = 0; i < std::size(keys) && in.ok(); ++i) {
        if (!(seen & (1U << i)))
            in.missing(keys[i]);
    }
    return s;
}

QJsonObject RespStockIndex::toJson() const
{
    QJsonArray a;
    for (const StockIndexInfo& g : data)
        a.append(g.toJson());
    return {{QStringLiteral("msg"), msg}, {QStringLiteral("code"), code}, {QStringLiteral("data"), a}};
}

std::optional<RespStockIndex> RespStockIndex::fromText(QByteArrayView json, QString* error)
{
    JsonStream in(json);
    if (in.peek() != JsonStream::Type::Object) {
        // Text that is at its end or already failed holds no value at all; otherwise a value of
        // another kind, such as an array, was found.
        if (error)
            *error = in.ok() && !in.atEnd() ? QStringLiteral("not a JSON object") : QStringLiteral("not JSON: no value");
        return std::nullopt;
    }
    RespStockIndex universe = read(in);
    // One object has to be the whole text, so something like "{...} 5" does not fit. Asking ok()
    // first keeps the reason of an earlier failure.
    if (in.ok() && !in.atEnd())
        in.fail(QStringLiteral("not JSON: more after the object"));
    if (!in.ok()) {
        if (error)
            *error = in.error();
        return std::nullopt;
    }
    return universe;
}

QByteArray RespStockIndex::toText() const
{
    JsonWriter out;
    // Counts the records of all four lists: 1000 instruments reserve 256 + 1000 * 256 = 256256
    // bytes, the first 256 being for the text around them.
    qsizetype instruments = 0;
    for (const StockIndexInfo& g : data)
        instruments += g.stockList.size() + g.hotPlateList.size() + g.stockIndexList.size() + g.plateList.size();
    // About 250 bytes an instrument: one allocation for the whole text.
    out.reserve(256 + instruments * 256);
    out.beginObject();
    out.key(QLatin1StringView("msg"));
    out.value(msg);
    out.key(QLatin1StringView("code"));
    out.value(code);
    out.key(QLatin1StringView("data"));
    out.beginArray();
    for (const StockIndexInfo& g : data)
        g.write(out);
    out.endArray();
    out.endObject();
    return out.take();
}
