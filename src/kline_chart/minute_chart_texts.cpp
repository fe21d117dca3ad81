/*
 * Writes the numbers of a minute point and of the chart's ranges as the texts the panes show. The
 * top lines are built from one point, which shownPoint picks; the axes are built from the range
 * computed for the whole bundle. The longest variants run made-up extreme points through the same
 * item builders, so the measured texts have the format of the shown ones.
 */
#include "kline_chart/minute_chart_texts.h"

#include <QDateTime>

#include "common/app_tool.h"
#include "common/ob_utils.h"
#include "utils/common/decimal.h"
#include "utils/translation/translator.h"

namespace {
namespace minute_chart_texts {

// 亿 and 万 are written so in every language.
std::optional<QString> inBigUnits(double value)
{
    // The larger unit must be tested first, as its values pass the second test too. 250,000
    // becomes 25.00 of the smaller unit; 99,999 and negative values get no unit and are left to
    // the caller.
    if (value >= 100000000)
        return Decimal::fixedText(value / 100000000, 2) + QStringLiteral("亿");
    if (value >= 100000)
        return Decimal::fixedText(value / 10000, 2) + QStringLiteral("万");
    return std::nullopt;
}

// Looked up on each call and not stored, so a text built after a change of language can follow it.
QString label(const char* key)
{
    return Translator::tr(QString::fromUtf8(key));
}

}  // namespace minute_chart_texts
}  // namespace

QString MinuteChartTexts::dateText(qint64 time, const QTimeZone& zone)
{
    return u'[' + QDateTime::fromMSecsSinceEpoch(time, zone).toString(QStringLiteral("yyyy/MM/dd HH:mm")) + u']';
}

QString MinuteChartTexts::volumeText(qint64 volume)
{
    // The fallback text is formatted even when a big unit applies, because value_or takes a
    // finished argument.
    return minute_chart_texts::inBigUnits(double(volume)).value_or(AppTool::formatMoney(volume));
}

QString MinuteChartTexts::amountText(double amount)
{
    return minute_chart_texts::inBigUnits(amount).value_or(AppTool::formatMoney(amount, 2));
}

std::optional<MinuteInfo> MinuteChartTexts::shownPoint(const QList<MinuteInfo>& points,
                                                       const std::optional<MinuteInfo>& selected, bool isHover)
{
    // Hovering without a selected point falls through to the last point, so the top line stays
    // filled.
    if (isHover && selected)
        return selected;
    if (points.isEmpty())
        return std::nullopt;
    return points.constLast();
}

// The order and the number of items depend on showChange alone; longestPriceItems relies on this
// when it pairs two lists by index.
QList<MinuteLegendItem> MinuteChartTexts::priceItems(const MinuteInfo& point, int decimals, bool showChange)
{
    const QString colon = QStringLiteral("：");
    QList<MinuteLegendItem> items{
        {kPriceSquare, minute_chart_texts::label("价格") + colon + Decimal::fixedText(point.price, decimals)},
        // A stored 2.345 may lie a hair below the half; the nudge makes it show 2.35.
        {kAverageSquare, minute_chart_texts::label("均价") + colon + Decimal::fixedText(point.averagePrice + 0.000000001, decimals)},
    };
    if (showChange) {
        items.append({kChangeSquare, minute_chart_texts::label("涨跌") + u':' + Decimal::fixedText(point.change, decimals)});
        items.append({kChangePercentSquare,
                      minute_chart_texts::label("涨跌幅") + colon + Decimal::fixedText(point.changePercent, 2) + u'%'});
    }
    return items;
}

QList<MinuteLegendItem> MinuteChartTexts::volumeItems(const MinuteInfo& point)
{
    const QString colon = QStringLiteral("：");
    return {
        {kVolumeSquare, minute_chart_texts::label("成交量") + colon + volumeText(point.volume)},
        {kAmountSquare, minute_chart_texts::label("成交额") + colon + amountText(double(point.volume) * point.averagePrice)},
    };
}

QList<MinuteLegendItem> MinuteChartTexts::longestPriceItems(const MinutePriceRange& range, double preClose, int decimals,
                                                            bool showChange)
{
    // The two ends of the padded range stand in for the extreme points. For 95.6 to 104.4 about a
    // close of 100, the price item comes from the top (104.40 against 95.60), the change item from
    // the bottom (-4.40 against 4.40).
    MinuteInfo top;
    top.price = top.averagePrice = range.maxValue;
    top.change = range.maxValue - preClose;
    top.changePercent = range.maxPercent;
    MinuteInfo bottom;
    bottom.price = bottom.averagePrice = range.minValue;
    bottom.change = range.minValue - preClose;
    bottom.changePercent = -range.maxPercent;
    QList<MinuteLegendItem> items = priceItems(top, decimals, showChange);
    const QList<MinuteLegendItem> low = priceItems(bottom, decimals, showChange);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Length is counted in characters, not pixels; on a tie the top's text stays.
        if (low.at(i).text.size() > items.at(i).text.size())
            items[i] = low.at(i);
    }
    return items;
}

QList<MinuteLegendItem> MinuteChartTexts::longestVolumeItems(qint64 maxVol, double maxAverage)
{
    MinuteInfo point;
    point.volume = maxVol;
    point.averagePrice = maxAverage;
    return volumeItems(point);
}

QString MinuteChartTexts::rsiLine(const MinuteInfo& point, const QTimeZone& zone)
{
    return dateText(point.time, zone) + QStringLiteral("  ") + rsiValue(point) + QStringLiteral("  ");
}

QString MinuteChartTexts::rsiValue(const MinuteInfo& point)
{
    return QStringLiteral("RSI(7)：") + Decimal::fixedText(point.rsi, 2);
}

QStringList MinuteChartTexts::priceAxis(const MinutePriceRange& range, int decimals)
{
    // For a range centred on the previous close the middle text is that close: 104.4 and 95.6 give
    // 100.
    return {Decimal::fixedText(range.maxValue, decimals),
            Decimal::fixedText((range.maxValue + range.minValue) / 2, decimals),
            Decimal::fixedText(range.minValue, decimals)};
}

QStringList MinuteChartTexts::percentAxis(double maxPercent)
{
    // The signs are added here, so maxPercent must not be negative; MinuteChartGeometry::range
    // builds it from absolute values.
    const QString percent = Decimal::fixedText(maxPercent, 2);
    return {u'+' + percent + u'%', QStringLiteral("0.00%"), u'-' + percent + u'%'};
}

QStringList MinuteChartTexts::volumeAxis(qint64 maxVol)
{
    // A bundle without volume comes with a maxVol of 100 from MinuteChartGeometry::range, so the
    // top value differs from the 0 below it.
    return {OBUtils::bigNumChangeNoZero(double(maxVol)), QStringLiteral("0")};
}
