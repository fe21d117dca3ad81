/*
 * Packs what the algorithmic order dialogs need into a QVariant for the Navigator and unpacks it
 * on the other side. Each namespace pairs a writer with its readers, so a key or type changed in
 * one must be changed in the other. The readers report no errors: missing or unreadable input
 * turns into a default value.
 */
#include "pages/trade/algo/algo_routes.h"

#include <QJsonObject>
#include <QVariantMap>

#include "utils/common/json_reader.h"

namespace AlgoOrderRoute {
// The side of the order travels beside the model's fields and is read back by isBuy, not by model.
QVariant argument(const AlgoDialogModel& m, bool buy)
{
    return QVariantMap{{QStringLiteral("typeIndex"), m.typeIndex},
                       {QStringLiteral("typeText"), m.typeText},
                       {QStringLiteral("stockName"), m.stockName},
                       {QStringLiteral("stockCode"), m.stockCode},
                       {QStringLiteral("directionText"), m.directionText},
                       {QStringLiteral("priceText"), m.priceText},
                       {QStringLiteral("numText"), m.numText},
                       {QStringLiteral("amountText"), m.amountText},
                       {QStringLiteral("triggerText"), m.triggerText},
                       {QStringLiteral("triggerPriceText"), m.triggerPriceText},
                       {QStringLiteral("buy"), buy}};
}

// A missing text comes back empty and a missing typeIndex as 1, the struct's own default.
AlgoDialogModel model(const QVariant& argument)
{
    const QVariantMap map = argument.toMap();
    const auto text = [&map](const char* key) { return map.value(QLatin1String(key)).toString(); };
    AlgoDialogModel m;
    m.typeIndex = map.value(QStringLiteral("typeIndex"), 1).toInt();
    m.typeText = text("typeText");
    m.stockName = text("stockName");
    m.stockCode = text("stockCode");
    m.directionText = text("directionText");
    m.priceText = text("priceText");
    m.numText = text("numText");
    m.amountText = text("amountText");
    m.triggerText = text("triggerText");
    m.triggerPriceText = text("triggerPriceText");
    return m;
}

// A missing key reads as false, the same as a sell.
bool isBuy(const QVariant& argument)
{
    return argument.toMap().value(QStringLiteral("buy")).toBool();
}
}  // namespace AlgoOrderRoute

namespace TradeNumWarnRoute {
QVariant argument(qint64 limitNum)
{
    return QVariant::fromValue(limitNum);
}

// An argument that is no number gives 0.
qint64 limitNum(const QVariant& argument)
{
    return argument.toLongLong();
}
}  // namespace TradeNumWarnRoute

namespace AlgoTimePickerRoute {
QVariant argument(const QTime& initial)
{
    return QVariant::fromValue(initial);
}

// An invalid or missing time falls back to 09:30.
QTime initial(const QVariant& argument)
{
    const QTime t = argument.toTime();
    return t.isValid() ? t : QTime(9, 30);
}

std::optional<QTime> picked(const QVariant& answer)
{
    // Type and value are tested separately: a string counts as convertible to QTime even when its
    // text is no time, and only the validity test below catches that.
    if (!answer.canConvert<QTime>())
        return std::nullopt;
    const QTime t = answer.toTime();
    if (!t.isValid())
        return std::nullopt;
    return t;
}
}  // namespace AlgoTimePickerRoute

namespace AlgoDetailRoute {
// The row travels as its JSON form, so only what toJson writes and read takes back reaches the
// dialog.
QVariant argument(const TradeAlgorithmDetail& row)
{
    return row.toJson().toVariantMap();
}

TradeAlgorithmDetail row(const QVariant& argument)
{
    JsonReader r(QJsonObject::fromVariantMap(argument.toMap()));
    return TradeAlgorithmDetail::read(r);
}
}  // namespace AlgoDetailRoute
