/*
 * Holds the trading rules an order form works with, the price-step arithmetic and the records of
 * algorithmic orders. Prices arrive as doubles but are compared and divided as scaled integers
 * from toMicros, which the step functions and the band lookup share. getMinChangeResult picks the
 * step for a price out of a band text; floorToStep and isOnStep then apply such a step. The other
 * types carry requests and replies between JSON and structs, leaving failures in the reader.
 */
#include "services/bean/order_rule_models.h"

#include <cmath>

#include <QJsonArray>
#include <QStringList>

#include "utils/common/console.h"
#include "utils/common/json_reader.h"

ParamMap ReqMinChange::toJson() const
{
    return {{QStringLiteral("id"), id}};
}

MinChangeModel MinChangeModel::read(JsonReader& r)
{
    MinChangeModel m;
    // The field's initial value is passed as the fallback, so the defaults are kept in one place,
    // the struct. Changing one there changes what a missing key yields here.
    m.configId = r.optInteger(QStringLiteral("configId"), m.configId);
    m.currency = r.optText(QStringLiteral("currency"), m.currency);
    m.handsNum = r.optInteger(QStringLiteral("handsnum"), m.handsNum);
    m.minValue = r.optInteger(QStringLiteral("minValue"), m.minValue);
    m.maxValue = r.optInteger(QStringLiteral("maxvalue"), m.maxValue);
    m.maxNum = r.optInteger(QStringLiteral("maxNum"), m.maxNum);
    m.stockType = r.optInteger(QStringLiteral("stockType"), m.stockType);
    m.qifiState = r.optInteger(QStringLiteral("qifiState"), m.qifiState);
    m.minUnitStr = r.optText(QStringLiteral("minUnitStr"), m.minUnitStr);
    m.isTradeTime = r.optInteger(QStringLiteral("isTradeTime"), m.isTradeTime);
    // The one key read without a fallback: a reply that lacks marginRate does not read.
    m.rate = r.number(QStringLiteral("marginRate"));
    m.kynum = r.optInteger(QStringLiteral("kynum"), m.kynum);
    if (m.handsNum <= 0) {
        // The forms divide quantities by the unit: a unit of 0 or less is taken as not given.
        Console::print(QStringLiteral("trading unit %1 ignored, 100 used").arg(m.handsNum));
        m.handsNum = 100;
    }
    return m;
}

std::optional<MinChangeModel> MinChangeModel::fromJson(const QJsonObject& object, QString* error)
{
    return JsonReader::readObject<MinChangeModel>(object, error);
}

ParamMap MinChangeModel::toJson() const
{
    // These are the names of the fields, not the keys that read expects: the reply's marginRate,
    // handsnum and maxvalue leave as rate, handsNum and maxValue. The output is therefore not
    // input for read.
    return {{QStringLiteral("configId"), configId},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("handsNum"), handsNum},
            {QStringLiteral("maxNum"), maxNum},
            {QStringLiteral("maxValue"), maxValue},
            {QStringLiteral("minValue"), minValue},
            {QStringLiteral("qifiState"), qifiState},
            {QStringLiteral("stockType"), stockType},
            {QStringLiteral("minUnitStr"), minUnitStr},
            {QStringLiteral("isTradeTime"), isTradeTime},
            {QStringLiteral("rate"), rate},
            {QStringLiteral("kynum"), kynum}};
}

// Rounds to a whole number of 1/kMicros units. Step tests need this because decimal steps are
// inexact as doubles: 0.3 / 0.1 comes out just below 3, so cutting it off would lose a whole step.
qint64 MinChangeModel::toMicros(double value)
{
    // Far beyond any price: saturate instead of overflowing.
    constexpr double limit = 9.0e15;
    const double scaled = value * kMicros;
    // Written as a negated "less than" so that NaN, for which every comparison is false, also ends
    // here and not in llround, whose result for it would be unspecified. The limit lies below
    // 2^53, where a double still holds every whole number exactly.
    if (!(scaled < limit))
        return static_cast<qint64>(limit);
    if (!(scaled > -limit))
        return -static_cast<qint64>(limit);
    return std::llround(scaled);
}

double MinChangeModel::floorToStep(double price, double step)
{
    const qint64 p = toMicros(price);
    const qint64 s = toMicros(step);
    // A step that is zero, negative or too small to show in scaled units cannot divide anything,
    // so the price goes back unchanged.
    if (s <= 0)
        return price;
    qint64 ticks = p / s;
    // Integer division cuts towards zero, which for a negative price is upwards, so one tick is
    // taken off. With a scaled step of 20, 1027 gives 51 ticks and 1020, while -1027 gives -51,
    // corrected to -52, and -1040. An exact multiple needs no correction.
    if (p % s != 0 && p < 0)
        --ticks;
    return static_cast<double>(ticks * s) / kMicros;
}

bool MinChangeModel::isOnStep(double price, double step)
{
    const qint64 s = toMicros(step);
    // s > 0 has to come first, as it keeps the remainder from dividing by zero; with no usable
    // step, no price counts as being on it.
    return s > 0 && toMicros(price) % s == 0;
}

namespace {
namespace order_rule_models {
// One number of a band; white space around it is allowed.
std::optional<double> bandNumber(const QString& text, QString* error)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    if (error)
        *error = QStringLiteral("FormatException: \"%1\" is not a number").arg(text);
    return std::nullopt;
}
}  // namespace order_rule_models
}  // namespace

// bands is a list of "low,high,step" entries separated by ";". The first band that holds the price
// gives the step; failing that, the last entry's step is used, and after that 0.01. A part that
// has to be read but is no number ends the lookup with nullopt.
std::optional<double> MinChangeModel::getMinChangeResult(double price, const QString& bands, QString* error)
{
    // split returns at least one piece, even for an empty text, so entries.last() further down
    // always has something to return.
    const QStringList entries = bands.split(QLatin1Char(';'));
    const qint64 p = toMicros(price);
    double result = 0;
    bool matched = false;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(','));
        // Pieces of another shape are passed over, not treated as errors; the empty piece after a
        // closing ";" is one of them.
        if (parts.size() != 3)
            continue;
        const auto low = order_rule_models::bandNumber(parts[0], error);
        if (!low)
            return std::nullopt;
        const auto high = order_rule_models::bandNumber(parts[1], error);
        if (!high)
            return std::nullopt;
        // Both ends belong to the band and the first match wins: with "0,10,0.01;10,20,0.02" a
        // price of 10 gets 0.01. The bounds are compared in scaled units, so double noise cannot
        // push a price off an edge.
        if (toMicros(*low) > p || p > toMicros(*high))
            continue;
        // The step is read only for the band that matched, so a bad step in a band passed over
        // goes unnoticed, while a bad bound there has already ended the lookup.
        const auto step = order_rule_models::bandNumber(parts[2], error);
        if (!step)
            return std::nullopt;
        result = *step;
        matched = true;
        break;
    }
    // Reached by a price outside all bands, or by a matching band whose step is zero. In the
    // example above a price of 25 takes 0.02 from the last entry.
    if (!matched || toMicros(result) == 0) {
        const QStringList last = entries.last().split(QLatin1Char(','));
        if (last.size() == 3) {
            const auto step = order_rule_models::bandNumber(last[2], error);
            if (!step)
                return std::nullopt;
            result = *step;
        }
    }
    // Last resort, for an empty band text or a last entry that gives no usable step. A step that
    // is returned is thus never 0.
    if (toMicros(result) == 0)
        result = 0.01;
    return result;
}

ParamMap AlgoOrderModel::toJson() const
{
    // The trigger fields are unset for orders without one; they go out as JSON null, so their keys
    // are in the map either way.
    const auto orNull = [](const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(); };
    return {{QStringLiteral("algoType"), algoType},
            {QStringLiteral("name"), name},
            {QStringLiteral("startTime"), startTime},
            {QStringLiteral("endTime"), endTime},
            {QStringLiteral("priceType"), priceType},
            {QStringLiteral("price"), price},
            {QStringLiteral("num"), num},
            {QStringLiteral("tradeType"), tradeType},
            {QStringLiteral("trigger"), orNull(trigger)},
            {QStringLiteral("triggerPrice"), orNull(triggerPrice)}};
}

AlgoTimeInfo AlgoTimeInfo::read(JsonReader& r)
{
    AlgoTimeInfo a;
    a.twaptime = r.optText(QStringLiteral("twaptime"));
    a.vwaptime = r.optText(QStringLiteral("vwaptime"));
    a.triggertime = r.optText(QStringLiteral("triggertime"));
    a.twapNumLimit = r.optText(QStringLiteral("twapNumLimit"));
    a.vwapNumLimit = r.optText(QStringLiteral("vwapNumLimit"));
    a.triggerNumLimit = r.optText(QStringLiteral("triggerNumLimit"));
    return a;
}

QJsonObject AlgoTimeInfo::toJson() const
{
    return {{QStringLiteral("twaptime"), twaptime},         {QStringLiteral("vwaptime"), vwaptime},
            {QStringLiteral("triggertime"), triggertime},   {QStringLiteral("twapNumLimit"), twapNumLimit},
            {QStringLiteral("vwapNumLimit"), vwapNumLimit}, {QStringLiteral("triggerNumLimit"), triggerNumLimit}};
}

RespAlgoTimeConfigure RespAlgoTimeConfigure::read(JsonReader& r)
{
    RespAlgoTimeConfigure c;
    c.code = r.optText(QStringLiteral("code"));
    c.msg = r.optText(QStringLiteral("msg"));
    JsonReader data(r.object(QStringLiteral("data")), QStringLiteral("data"));
    c.data = AlgoTimeInfo::read(data);
    // The nested reader's failure would be lost with it at the end of this function, so it is
    // handed to r, unless r already has an earlier reason to report.
    if (r.ok() && !data.ok())
        r.fail(data.error());
    return c;
}

QJsonObject RespAlgoTimeConfigure::toJson() const
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data.toJson()}};
}

TradeAlgorithmDetail TradeAlgorithmDetail::read(JsonReader& r)
{
    TradeAlgorithmDetail d;
    d.id = r.optInteger(QStringLiteral("id"));
    d.uid = r.optInteger(QStringLiteral("uid"));
    d.algoName = r.optText(QStringLiteral("algoName"));
    d.name = r.optText(QStringLiteral("name"));
    d.code = r.optText(QStringLiteral("code"));
    d.innerCode = r.optText(QStringLiteral("innerCode"));
    // Price, quantity and the two rates stay texts as received; a caller that calculates with them
    // has to convert them first.
    d.price = r.optText(QStringLiteral("price"));
    d.num = r.optText(QStringLiteral("num"));
    d.tradeType = r.optInteger(QStringLiteral("tradeType"));
    d.tradeTypeName = r.optText(QStringLiteral("tradeTypeName"));
    d.startTime = r.optText(QStringLiteral("startTime"));
    d.endTime = r.optText(QStringLiteral("endTime"));
    d.weiTuoRate = r.optText(QStringLiteral("weiTuoRate"));
    d.cengJiaoRate = r.optText(QStringLiteral("cengJiaoRate"));
    d.status = r.optText(QStringLiteral("status"));
    d.statusName = r.optText(QStringLiteral("statusName"));
    d.priceTypeName = r.optText(QStringLiteral("priceTypeName"));
    d.createTime = r.optText(QStringLiteral("createTime"));
    d.mark = r.optText(QStringLiteral("mark"));
    // The two trigger keys are spelled with underscores, unlike the rest. toJson uses the same
    // spellings, so what it writes can be read back here.
    d.triggerCondition = r.optText(QStringLiteral("trigger_condition"));
    d.triggerPrice = r.optText(QStringLiteral("trigger_price"));
    return d;
}

QJsonObject TradeAlgorithmDetail::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("uid"), uid},
            {QStringLiteral("algoName"), algoName},
            {QStringLiteral("name"), name},
            {QStringLiteral("code"), code},
            {QStringLiteral("innerCode"), innerCode},
            {QStringLiteral("price"), price},
            {QStringLiteral("num"), num},
            {QStringLiteral("tradeType"), tradeType},
            {QStringLiteral("tradeTypeName"), tradeTypeName},
            {QStringLiteral("startTime"), startTime},
            {QStringLiteral("endTime"), endTime},
            {QStringLiteral("weiTuoRate"), weiTuoRate},
            {QStringLiteral("cengJiaoRate"), cengJiaoRate},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusName"), statusName},
            {QStringLiteral("priceTypeName"), priceTypeName},
            {QStringLiteral("createTime"), createTime},
            {QStringLiteral("mark"), mark},
            {QStringLiteral("trigger_condition"), triggerCondition},
            {QStringLiteral("trigger_price"), triggerPrice}};
}

TradeAlgorithmList TradeAlgorithmList::read(JsonReader& r)
{
    TradeAlgorithmList l;
    // code and msg are required here, whereas the keys of each row are optional: a sparse row
    // still reads, a reply without its envelope does not.
    l.code = r.text(QStringLiteral("code"));
    l.data = r.listOf<TradeAlgorithmDetail>(QStringLiteral("data"));
    l.msg = r.text(QStringLiteral("msg"));
    return l;
}

QJsonObject TradeAlgorithmList::toJson() const
{
    QJsonArray list;
    for (const TradeAlgorithmDetail& d : data)
        list.append(d.toJson());
    return {{QStringLiteral("code"), code}, {QStringLiteral("data"), list}, {QStringLiteral("msg"), msg}};
}
