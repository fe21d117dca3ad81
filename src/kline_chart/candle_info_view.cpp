/*
 * Turns one bar and the close before it into six coloured rows of text, then measures and paints
 * them as a box. The object is a snapshot: its methods are const and work from the values passed
 * at construction. rows() is the shared source for size() and paint(), so the box is measured from
 * the very texts it shows. A previous close of 0 stands for "none" throughout.
 */
#include "kline_chart/candle_info_view.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "utils/common/decimal.h"
#include "utils/translation/translator.h"

CandleInfoView::CandleInfoView(std::optional<KLineInfo> info, int decimals, double preClose,
                               const KLineChartColors& colors)
    : m_info(std::move(info)),
      m_decimals(decimals),
      m_preClose(preClose),
      m_colors(colors)
{
}

// Without a previous close there is no direction, so a fixed colour is returned; a value equal to
// the previous close gets the ordinary text colour instead.
QColor CandleInfoView::getColor(double value) const
{
    if (m_preClose == 0)
        return QColor::fromRgba(TZChartConfig::pColor);
    if (value > m_preClose)
        return QColor::fromRgba(TZChartConfig::upColor);
    if (value < m_preClose)
        return QColor::fromRgba(TZChartConfig::dnColor);
    return m_colors.text;
}

QString CandleInfoView::getRiseNum() const
{
    // The first bar of the list has no previous close to compare with.
    if (m_preClose == 0 || !m_info)
        return QStringLiteral("0.00");
    const double change = m_info->close - m_preClose;
    // Only the plus has to be added, since a negative number brings its own sign: a close of 10.5
    // after 10 gives "+0.50" at two decimals.
    return (change > 0 ? QStringLiteral("+") : QString()) + Decimal::fixedText(change, m_decimals);
}

QString CandleInfoView::getRisePercent() const
{
    if (m_preClose == 0 || !m_info)
        return QStringLiteral("0.00%");
    const double change = m_info->close - m_preClose;
    if (change == 0)
        return QStringLiteral("0.00%");
    // The division is reached only with a previous close other than 0. A close of 10.5 after 10
    // gives 0.5 / 10 * 100 = 5, shown as "+5.00%".
    const double percent = change / m_preClose * 100;
    // A percent that rounds to 0 keeps its sign ("-0.00%").
    return (percent > 0 ? QStringLiteral("+") : QString()) + Decimal::fixedText(percent, 2) + QStringLiteral("%");
}

// Serves both the change and the percent row, so the two have the same colour; no bar, no previous
// close and no change all fall through to the text colour.
QColor CandleInfoView::getRiseNumColor() const
{
    if (m_preClose != 0 && m_info) {
        const double change = m_info->close - m_preClose;
        if (change > 0)
            return QColor::fromRgba(TZChartConfig::upColor);
        if (change < 0)
            return QColor::fromRgba(TZChartConfig::dnColor);
    }
    return m_colors.text;
}

QList<CandleInfoView::Row> CandleInfoView::rows() const
{
    if (!m_info)
        return {};
    const auto label = [](const char* key) -> QString { return Translator::tr(QString::fromUtf8(key)) + QStringLiteral("："); };
    const auto price = [this](double value) { return Decimal::fixedText(value, m_decimals); };
    return {
        {label("开盘"), price(m_info->open), getColor(m_info->open)},
        {label("收盘"), price(m_info->close), getColor(m_info->close)},
        {label("最高"), price(m_info->high), getColor(m_info->high)},
        {label("最低"), price(m_info->low), getColor(m_info->low)},
        // The box's own key: the lists' "涨跌" is shortened in English, the box spells it out.
        {label("K线涨跌"), getRiseNum(), getRiseNumColor()},
        {label("涨跌幅"), getRisePercent(), getRiseNumColor()},
    };
}

namespace {
namespace candle_info_view {

constexpr double kPadding = 10;
constexpr int kTextSize = 12;

}  // namespace candle_info_view
}  // namespace

QSizeF CandleInfoView::size() const
{
    const QFont font = KLinePaintKit::font(candle_info_view::kTextSize);
    double width = kSize.width();
    // Label and value are measured as one string, rounded up, with padding on both sides: a row
    // 100.2 wide needs 101 + 20 = 121, while rows up to 92 fit the default 112. Only the width
    // grows.
    for (const Row& row : rows())
        width = std::max(width, std::ceil(KLinePaintKit::textWidth(font, row.label + row.value)) + 2 * candle_info_view::kPadding);
    return QSizeF(width, kSize.height());
}

void CandleInfoView::paint(QPainter& painter, QPointF topLeft) const
{
    painter.fillRect(KLinePaintKit::snapped(QRectF(topLeft, size()), KLinePaintKit::pixelRatio(painter), false),
                     m_colors.infoBackground);
    const QFont font = KLinePaintKit::font(candle_info_view::kTextSize);
    const double rowHeight = KLinePaintKit::textHeight(font);
    double y = topLeft.y() + candle_info_view::kPadding;
    for (const Row& row : rows()) {
        const double x = topLeft.x() + candle_info_view::kPadding;
        KLinePaintKit::text(painter, x, y, row.label, font, m_colors.text);
        // The value starts where its label ends, so the values do not form a column of their own.
        KLinePaintKit::text(painter, x + KLinePaintKit::textWidth(font, row.label), y, row.value, font, row.color);
        y += rowHeight + 4;
    }
}
