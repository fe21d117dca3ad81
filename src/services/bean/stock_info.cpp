/*
 * Reads and writes one instrument record, through a JsonReader and QJsonObject or straight over
 * JSON text. Both readers require id, name and code, give the other keys a default, and end by
 * letting equal texts share one string, since the universe holds thousands of records. The stream
 * reader shares texts while it reads, the other one afterwards. The screens' own fields and the
 * live-quote part are neither read nor written, which is what copy() relies on to drop them.
 */
#include "services/bean/stock_info.h"

#include <algorithm>
#include <cstring>

#include "utils/common/json_reader.h"
#include "utils/common/json_stream.h"

namespace {
namespace stock_info {

// Ten thousand records name a handful of markets: equal market numbers share one string instead
// of each record holding its own copy.
QString sharedMarket(QByteArrayView bytes)
{
    // The raw bytes are kept beside the text, so a known market is found without converting its
    // bytes to a QString first.
    struct Known {
        QByteArray bytes;
        QString text;
    };
    // One list per thread, so no lock is needed; strings are shared among the records read on the
    // same thread.
    thread_local QList<Known> markets;
    // as_const keeps the range loop from detaching the list.
    for (const Known& known : std::as_const(markets))
        if (known.bytes == bytes)
            return known.text;
    QString text = QString::fromUtf8(bytes);
    // The limit keeps the linear search short. With 32 markets known, a further one still gets its
    // right text, only in a string of its own.
    if (markets.size() < 32)
        markets.append({bytes.toByteArray(), text});
    return text;
}

// A key against one of the record's names, compared in place: the universe's ten thousand
// records ask this about twenty times each.
template <std::size_t N>
bool is(QByteArrayView key, const char (&name)[N])
{
    // N counts the closing zero: for "id" it is 3 and two bytes are compared. The length test
    // comes first, so memcmp never reads past a shorter key.
    return key.size() == qsizetype(N - 1) && std::memcmp(key.data(), name, N - 1) == 0;
}

// A Hong Kong code is its own inner code: one string serves both.
void shareInnerCode(StockInfo& s)
{
    // Asks for shared storage first, which spares comparing the characters when there is nothing
    // to gain. The assignment leaves the value as it was and only drops the second copy.
    if (!s.innerCode.isSharedWith(s.code) && s.innerCode == s.code)
        s.innerCode = s.code;
}

// For records whose strings already exist: the market goes back to UTF-8 because sharedMarket()
// looks up by bytes.
void shareRepeatedTexts(StockInfo& s)
{
    s.marketNo = sharedMarket(s.marketNo.toUtf8());
    shareInnerCode(s);
}

}  // namespace stock_info
}  // namespace

const QList<double>& StockInfo::oneZero()
{
    // The braces make a list with one element of value 0; parentheses would make an empty list. As
    // a function static it is built on first use, so it is ready whenever a Quote is initialised.
    static const QList<double> list{0};
    return list;
}

// Gives quote() something to refer to for a record without a live part. It is const because one
// object stands in for all such records.
const StockInfo::Quote& StockInfo::emptyQuote()
{
    static const Quote empty;
    return empty;
}

StockInfo StockInfo::read(JsonReader& r)
{
    StockInfo s;
    s.id = r.integer(QStringLiteral("id"));
    s.name = r.text(QStringLiteral("name"));
    s.code = r.text(QStringLiteral("code"));
    s.lastPrice = r.optNumber(QStringLiteral("lastPrice"));
    s.closePrice = r.optNumber(QStringLiteral("closePrice"));
    s.risePercent = r.optNumber(QStringLiteral("risePercent"));
    s.riseNum = r.optNumber(QStringLiteral("riseNum"));
    s.marketNo = r.optText(QStringLiteral("marketNo"));
    s.innerCode = r.optText(QStringLiteral("innerCode"));
    s.type = r.optInt(QStringLiteral("type"));
    s.state = r.optInt(QStringLiteral("state"));
    s.modifyTime = r.optInteger(QStringLiteral("modifyTime"));
    s.tradeState = r.optInt(QStringLiteral("tradeState"));
    // Unlike type and state, this keeps "no value" apart from 0.
    s.stockType = r.maybeInt(QStringLiteral("stockType"));
    stock_info::shareRepeatedTexts(s);
    return s;
}

StockInfo StockInfo::read(JsonStream& in)
{
    using Null = JsonStream::Null;
    StockInfo s;
    if (!in.enterObject())
        return s;
    // Only the three required keys are tracked; the others may be absent.
    bool hasId = false;
    bool hasName = false;
    bool hasCode = false;
    // The code's bytes when it had no escapes.
    std::optional<QByteArrayView> plainCode;
    qint64 whole = 0;
    // Optional keys: null or absent keep the initial value; a later key of the same name wins.
    const auto text = [&](QByteArrayView key, QString* out) {
        // Clearing matters when a key repeats: a "HK" followed by null has to end empty and not
        // keep "HK".
        if (!in.text(key, out, Null::Absent))
            out->clear();
    };
    const auto number = [&](QByteArrayView key, double* out) {
        if (!in.number(key, out, Null::Absent))
            *out = 0;
    };
    // whole is scratch space shared with the stockType case; it is used only right after a read
    // that succeeded.
    const auto integer = [&](QByteArrayView key) { return in.integer(key, &whole, Null::Absent) ? whole : 0; };
    QByteArrayView key;
    while (in.nextKey(&key)) {
        // Sorted by length first: one or two comparisons a key.
        switch (key.size()) {
        case 2:
            // A matched key consumes its value and continues; a break leads to skipValue() below.
            // Each key has to take exactly one of these paths, or the stream loses its place.
            if (stock_info::is(key, "id")) {
                hasId = in.integer(key, &s.id);
                continue;
            }
            break;
        case 4:
            if (stock_info::is(key, "name")) {
                hasName = in.text(key, &s.name);
                continue;
            }
            if (stock_info::is(key, "code")) {
                // Set anew for each "code" key, so it stays in step with s.code if the key
                // repeats. It is a view and owns no bytes, so the JSON text has to stay alive
                // during the read.
                plainCode = in.plainText();
                if (plainCode)
                    s.code = QString::fromUtf8(*plainCode);
                // text() is tried only when plainText() gave nothing, for example for a code with
                // escapes, so the value is not read twice.
                hasCode = plainCode || in.text(key, &s.code);
                continue;
            }
            if (stock_info::is(key, "type")) {
                s.type = static_cast<int>(integer(key));
                continue;
            }
            break;
        case 5:
            if (stock_info::is(key, "state")) {
                s.state = static_cast<int>(integer(key));
                continue;
            }
            break;
        case 7:
            if (stock_info::is(key, "riseNum")) {
                number(key, &s.riseNum);
                continue;
            }
            break;
        case 8:
            if (stock_info::is(key, "marketNo")) {
                // A market written with escapes takes the general path and gets a string of its
                // own.
                if (const std::optional<QByteArrayView> plain = in.plainText())
                    s.marketNo = stock_info::sharedMarket(*plain);
                else
                    text(key, &s.marketNo);
                continue;
            }
            break;
        case 9:
            if (stock_info::is(key, "lastPrice")) {
                number(key, &s.lastPrice);
                continue;
            }
            if (stock_info::is(key, "innerCode")) {
                // Most inner codes are the code itself, read just before: the one string serves both.
                if (const std::optional<QByteArrayView> plain = in.plainText())
                    s.innerCode = plainCode && *plain == *plainCode ? s.code : QString::fromUtf8(*plain);
                else
                    text(key, &s.innerCode);
                continue;
            }
            if (stock_info::is(key, "stockType")) {
                // Null clears the field instead of giving 0, so toJson() and write() can give null
                // back.
                s.stockType = in.integer(key, &whole, Null::Absent) ? std::optional<int>(static_cast<int>(whole)) : std::nullopt;
                continue;
            }
            break;
        case 10:
            if (stock_info::is(key, "closePrice")) {
                number(key, &s.closePrice);
                continue;
            }
            if (stock_info::is(key, "modifyTime")) {
                s.modifyTime = integer(key);
                continue;
            }
            if (stock_info::is(key, "tradeState")) {
                s.tradeState = static_cast<int>(integer(key));
                continue;
            }
            break;
        case 11:
            if (stock_info::is(key, "risePercent")) {
                number(key, &s.risePercent);
                continue;
            }
            break;
        default:
            break;
        }
        // Reached by unknown keys, including those that match a known key only in length.
        in.skipValue();
    }
    // Names just the first missing key, in the order id, name, code.
    if (!hasId)
        in.missing("id");
    else if (!hasName)
        in.missing("name");
    else if (!hasCode)
        in.missing("code");
    // An inner code read before the code is shared once both are read.
    stock_info::shareInnerCode(s);
    return s;
}

// Writes all fourteen keys even at their default values, so the form of a record does not depend
// on its content.
void StockInfo::write(JsonWriter& out) const
{
    out.beginObject();
    out.key(QLatin1StringView("id"));
    out.value(id);
    out.key(QLatin1StringView("name"));
    out.value(name);
    out.key(QLatin1StringView("code"));
    out.value(code);
    out.key(QLatin1StringView("innerCode"));
    out.value(innerCode);
    out.key(QLatin1StringView("marketNo"));
    out.value(marketNo);
    out.key(QLatin1StringView("type"));
    out.value(type);
    out.key(QLatin1StringView("lastPrice"));
    out.value(lastPrice);
    out.key(QLatin1StringView("closePrice"));
    out.value(closePrice);
    out.key(QLatin1StringView("riseNum"));
    out.value(riseNum);
    out.key(QLatin1StringView("risePercent"));
    out.value(risePercent);
    out.key(QLatin1StringView("state"));
    out.value(state);
    out.key(QLatin1StringView("modifyTime"));
    out.value(modifyTime);
    out.key(QLatin1StringView("tradeState"));
    out.value(tradeState);
    out.key(QLatin1StringView("stockType"));
    // An unset type is written as null and its key stays; the readers turn null back into unset.
    if (stockType)
        out.value(*stockType);
    else
        out.null();
    out.endObject();
}

QJsonObject StockInfo::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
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
                  {QStringLiteral("tradeState"), tradeState}};
    // A default QJsonValue is null, which keeps the key in the object; an undefined value would
    // remove it.
    o.insert(QStringLiteral("stockType"), stockType ? QJsonValue(*stockType) : QJsonValue());
    return o;
}

// read() starts from a fresh record, so the copy has no live-quote part and its screen fields are
// at their initial values. A field that toJson() or read() leaves out is lost here as well.
StockInfo StockInfo::copy() const
{
    JsonReader r(toJson());
    return read(r);
}
