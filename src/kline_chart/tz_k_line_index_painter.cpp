/*
 * Draws one indicator pane from a snapshot of the chart input. The constructor works out the
 * window of shown bars and their value range once, and the paint methods only read them. An empty
 * m_range means there is nothing to draw; both layers test it first, and the drawing helpers rely
 * on that test when they dereference the range and the bar list. Positions come in two kinds: a
 * slot counts from the left of the window, while an index counts from the start of the list, and
 * m_window.first converts between them.
 */
#include "kline_chart/tz_k_line_index_painter.h"

#include <cmath>

#include <QDateTime>
#include <QPainter>

#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"
#include "utils/common/decimal.h"

namespace {
namespace tz_k_line_index_painter {

constexpr double kTop = KLinePaneGeometry::kTextBand;
// The MACD zero line: black at 54 %.
constexpr QRgb kZeroLineColor = 0x8A000000;

QString valueText(const char* label, double value)
{
    return QString::fromUtf8(label) + Decimal::fixedText(value, 2) + QStringLiteral("  ");
}

}  // namespace tz_k_line_index_painter
}  // namespace

TZKLineIndexPainter::TZKLineIndexPainter(const KLinePaneInput& input, int chartType, TZKLineVolType volType,
                                         QSizeF size, double rightBand)
    : m_input(input),
      m_chartType(chartType),
      m_volType(volType),
      m_size(size),
      m_plotWidth(KLinePaneGeometry::plotWidth(size.width(), rightBand)),
      m_plotHeight(size.height() - 2 * tz_k_line_index_painter::kTop)
{
    // A null list counts as no bars. The range is then never computed, so a set m_range also
    // proves that m_input.data is not null and holds at least one bar.
    const qsizetype n = m_input.data ? m_input.data->size() : 0;
    m_window = KLinePaneGeometry::window(n, m_plotWidth, input.scale, input.scrollX);
    // A pane no taller than its two text bands leaves no plot height, so it gets no range and
    // stays blank.
    if (n > 0 && m_plotHeight > 0)
        m_range = KLinePaneGeometry::indexRange(*m_input.data, m_window, volType);
}

QStringList TZKLineIndexPainter::axisTexts() const
{
    if (!m_range)
        return {};
    return {Decimal::fixedText(m_range->max, 2), Decimal::fixedText(m_range->min, 2)};
}

std::optional<qsizetype> TZKLineIndexPainter::selectedIndex() const
{
    if (!m_range || !m_input.isHover)
        return std::nullopt;
    // lowerCrossSlot() answers with a slot in the window, and the return below turns it into a
    // list index: with m_window.first at 40, slot 5 is bar 45.
    const std::optional<qsizetype> slot =
        KLinePaneGeometry::lowerCrossSlot(m_input.hoverX, m_plotWidth, m_window, m_input.data->size());
    if (!slot)
        return std::nullopt;
    return m_window.first + *slot;
}

QString TZKLineIndexPainter::dateText(const KLineInfo& bar) const
{
    // bar.time is in milliseconds since the epoch and is written in the zone that
    // TZDataUtil::marketZone() gives. Chart type 6 is the daily chart, where the time of day is
    // dropped.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(bar.time, TZDataUtil::marketZone());
    return local.toString(m_chartType == 6 ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("yyyy/MM/dd HH:mm"));
}

QStringList TZKLineIndexPainter::topTexts(const KLineInfo& bar, TZKLineVolType type)
{
    // Each case gives three texts, in step with the three colours that drawTopText() passes; RSI
    // has one value and fills up with two blanks. The empty list after the switch is reached only
    // by a value outside the four types.
    switch (type) {
    case TZKLineVolType::MACD:
        return {tz_k_line_index_painter::valueText("MACD：", bar.macd), tz_k_line_index_painter::valueText("DIFF：", bar.dif), tz_k_line_index_painter::valueText("DEA：", bar.dea)};
    case TZKLineVolType::KDJ:
        return {tz_k_line_index_painter::valueText("KDJ K：", bar.k), tz_k_line_index_painter::valueText("D：", bar.d), tz_k_line_index_painter::valueText("J：", bar.j)};
    case TZKLineVolType::BOLL:
        return {tz_k_line_index_painter::valueText("BOLL MID：", bar.bollMid), tz_k_line_index_painter::valueText("UPPER：", bar.bollUpper),
                tz_k_line_index_painter::valueText("LOWER：", bar.bollLower)};
    case TZKLineVolType::RSI:
        return {tz_k_line_index_painter::valueText("RSI(24)：", bar.rsi), QStringLiteral("  "), QStringLiteral("  ")};
    }
    return {};
}

double TZKLineIndexPainter::y(double value) const
{
    // Dereferences m_range unchecked, so it may be called only once the range is known to be set.
    // valueToY() works within the plot height alone, and kTop moves the result below the upper
    // text band.
    return tz_k_line_index_painter::kTop + KLinePaneGeometry::valueToY(value, *m_range, m_plotHeight);
}

void TZKLineIndexPainter::paint(QPainter& painter) const
{
    paintBase(painter);
    paintLive(painter);
}

void TZKLineIndexPainter::paintBase(QPainter& painter) const
{
    if (!m_range)
        return;
    // Later calls paint over earlier ones, so the indicator lies on top of the border and the
    // grid.
    drawDate(painter);
    KLinePaintKit::plotBorder(painter, m_plotWidth, tz_k_line_index_painter::kTop, m_plotHeight, m_input.colors.border);
    KLinePaintKit::verticalDashes(painter, m_plotWidth, tz_k_line_index_painter::kTop, m_plotHeight, m_input.colors.border);
    switch (m_volType) {
    case TZKLineVolType::MACD:
        drawMACDChart(painter);
        break;
    case TZKLineVolType::KDJ:
        drawKDJChart(painter);
        break;
    case TZKLineVolType::BOLL:
        drawCandleLineChart(painter);
        break;
    case TZKLineVolType::RSI:
        drawRSIChart(painter);
        break;
    }
    drawLeftText(painter);
}

void TZKLineIndexPainter::paintLive(QPainter& painter) const
{
    if (!m_range)
        return;
    // selectedIndex() gives a list index but drawCrossLine() wants a slot, so the window's first
    // bar is taken off again.
    if (const std::optional<qsizetype> index = selectedIndex())
        drawCrossLine(painter, *index - m_window.first);
    drawTopText(painter);
}

void TZKLineIndexPainter::drawDate(QPainter& painter) const
{
    // With a count of 0, the index of the last shown bar would fall before the first one, so the
    // method leaves before any at() call.
    if (m_window.count <= 0)
        return;
    const QList<KLineInfo>& bars = *m_input.data;
    const QFont font = KLinePaintKit::font(14);
    const double top = tz_k_line_index_painter::kTop + m_plotHeight;
    KLinePaintKit::text(painter, 12, top, dateText(bars.at(m_window.first)), font, m_input.colors.text);
    const QString last = dateText(bars.at(m_window.first + m_window.count - 1));
    // Aligned by its right end, 10 px past m_plotWidth: with a plot width of 700 and a text 120 px
    // wide it starts at 590 and ends at 710.
    KLinePaintKit::text(painter, m_plotWidth + 10 - KLinePaintKit::textWidth(font, last), top, last, font,
                        m_input.colors.text);
}

template<typename... Value>
void TZKLineIndexPainter::drawLines(QPainter& painter, const QRgb (&colors)[sizeof...(Value)], Value... value) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    KLinePaintKit::lines(painter, m_window, colors, [&](qsizetype slot, size_t line) {
        const KLineInfo& bar = bars.at(m_window.first + slot);
        // The pack expands to one value per member pointer, read from this slot's bar, and the
        // line number then picks among them.
        const double values[sizeof...(Value)] = {(bar.*value)...};
        return y(values[line]);
    });
}

void TZKLineIndexPainter::drawMACDChart(QPainter& painter) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    // Each histogram bar runs between this height and that of its own value, so the zero line is
    // also their common base.
    const double zero = y(0);
    KLinePaintKit::horizontalLine(painter, KLinePaneGeometry::kLeft, m_plotWidth + KLinePaneGeometry::kLeft, zero, 1,
                                  QColor::fromRgba(tz_k_line_index_painter::kZeroLineColor));
    const double ratio = KLinePaintKit::pixelRatio(painter);
    QList<QRectF> up;
    QList<QRectF> down;
    // A whole number of device pixels, at least one, expressed in logical units. At a ratio of 1.5
    // it is 2 / 1.5 = 1.33, which covers exactly 2 device pixels.
    const double width = std::max(1.0, std::round(ratio)) / ratio;
    for (qsizetype i = 0; i < m_window.count; ++i) {
        const double macd = bars.at(m_window.first + i).macd;
        const double yMacd = y(macd);
        // A value without a finite position loses its bar only; x comes from the slot number, so
        // the bars after it keep their places.
        if (!std::isfinite(yMacd))
            continue;
        const double x = KLinePaneGeometry::slotCentre(i, m_window.slotWidth);
        // A bar of 0 is a line of no length, in the fall colour.
        const QRectF bar = KLinePaintKit::snapped(QRectF(QPointF(x - width / 2, yMacd), QPointF(x + width / 2, zero)),
                                                  ratio, false);
        if (!bar.isEmpty())
            (macd > 0 ? up : down).append(bar);
    }
    // The histogram is filled before the lines are drawn, so DIFF and DEA stay visible where they
    // cross it.
    KLinePaintKit::fillRects(painter, up, QColor::fromRgba(TZChartConfig::upColor));
    KLinePaintKit::fillRects(painter, down, QColor::fromRgba(TZChartConfig::dnColor));
    drawLines(painter, {TZChartConfig::kValue1Color, TZChartConfig::kValue2Color}, &KLineInfo::dif, &KLineInfo::dea);
}

void TZKLineIndexPainter::drawKDJChart(QPainter& painter) const
{
    // K, D, J is also the order of the texts in topTexts(), so each line has the colour of its
    // label at the top. Change the two together.
    drawLines(painter, {TZChartConfig::kValue1Color, TZChartConfig::kValue2Color, TZChartConfig::kValue3Color},
              &KLineInfo::k, &KLineInfo::d, &KLineInfo::j);
}

void TZKLineIndexPainter::drawCandleLineChart(QPainter& painter) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    const double ratio = KLinePaintKit::pixelRatio(painter);
    const double scale = m_input.scale;
    QList<QRectF> up;
    QList<QRectF> down;
    for (qsizetype i = 0; i < m_window.count; ++i) {
        const KLineInfo& bar = bars.at(m_window.first + i);
        const double x = KLinePaneGeometry::slotCentre(i, m_window.slotWidth);
        const double yOpen = y(bar.open);
        const double yClose = y(bar.close);
        const double yHigh = y(bar.high);
        const double yLow = y(bar.low);
        // One coordinate that is not finite drops the whole candle, body and wick, and leaves its
        // slot empty.
        if (!std::isfinite(yOpen) || !std::isfinite(yClose) || !std::isfinite(yHigh) || !std::isfinite(yLow))
            continue;
        // No flat colour and no least height in this pane.
        QList<QRectF>& into = bar.close > bar.open ? up : down;
        const KLinePaintKit::CandleColumns columns = KLinePaintKit::candleColumns(x, scale, m_window.slotWidth, ratio);
        // Both rectangles have no width here: only their top and bottom are used, and the left and
        // right edges come from columns. When open equals close the body has no height, and the
        // candle may show as its wick alone.
        const QRectF body = KLinePaintKit::snapped(QRectF(QPointF(x, yOpen), QPointF(x, yClose)), ratio, false);
        const QRectF wick = KLinePaintKit::snapped(QRectF(QPointF(x, yHigh), QPointF(x, yLow)), ratio, false);
        for (const QRectF& part :
             {QRectF(QPointF(columns.bodyLeft, body.top()), QPointF(columns.bodyRight, body.bottom())),
              QRectF(QPointF(columns.wickLeft, wick.top()), QPointF(columns.wickRight, wick.bottom()))}) {
            // Limits each part to the rows of the plot, so that a candle does not run into the
            // text bands above and below. Parts with nothing left are not added.
            if (const QRectF shown = KLinePaintKit::withinRows(part, tz_k_line_index_painter::kTop, tz_k_line_index_painter::kTop + m_plotHeight); !shown.isEmpty())
                into.append(shown);
        }
    }
    KLinePaintKit::fillRects(painter, up, QColor::fromRgba(TZChartConfig::upColor));
    KLinePaintKit::fillRects(painter, down, QColor::fromRgba(TZChartConfig::dnColor));
    // Drawn after the candles so that the bands lie over them, in the same order as the BOLL texts
    // at the top.
    drawLines(painter, {TZChartConfig::kValue1Color, TZChartConfig::kValue2Color, TZChartConfig::kValue3Color},
              &KLineInfo::bollMid, &KLineInfo::bollUpper, &KLineInfo::bollLower);
}

void TZKLineIndexPainter::drawRSIChart(QPainter& painter) const
{
    drawLines(painter, {TZChartConfig::kValue1Color}, &KLineInfo::rsi);
}

void TZKLineIndexPainter::drawLeftText(QPainter& painter) const
{
    const QFont font = KLinePaintKit::font(14);
    const double x = m_plotWidth + KLinePaneGeometry::kLeft + KLinePaneGeometry::kAxisTextGap;
    // axisTexts() holds the maximum and the minimum only while m_range is set; paintBase() has
    // checked that, which makes at(0) and at(1) valid. The second text is raised by its own height
    // so that it ends at the bottom of the plot.
    const QStringList texts = axisTexts();
    KLinePaintKit::text(painter, x, tz_k_line_index_painter::kTop + 2, texts.at(0), font, m_input.colors.text);
    KLinePaintKit::text(painter, x, tz_k_line_index_painter::kTop + m_plotHeight - KLinePaintKit::textHeight(font), texts.at(1), font,
                        m_input.colors.text);
}

void TZKLineIndexPainter::drawCrossLine(QPainter& painter, qsizetype slot) const
{
    const double x = KLinePaneGeometry::slotCentre(slot, m_window.slotWidth);
    KLinePaintKit::verticalLine(painter, x, tz_k_line_index_painter::kTop, tz_k_line_index_painter::kTop + m_plotHeight, 0.5, m_input.colors.cross);
    // The tag sits 10 px below the plot, halfway down the 20 px date band, and covers whatever
    // date text lies beneath it.
    KLinePaintKit::tag(painter, x, tz_k_line_index_painter::kTop + m_plotHeight + 10, dateText(m_input.data->at(m_window.first + slot)),
                       KLinePaintKit::font(10), QColor::fromRgba(TZChartConfig::timePriceMarkColor),
                       QColor::fromRgba(TZChartConfig::timePriceTextColor));
}

void TZKLineIndexPainter::drawTopText(QPainter& painter) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    // Without a selected bar the values are those of the last bar in the list, even when the
    // window is scrolled away from it: with 300 bars that is index 299. The list cannot be empty
    // here, because paintLive() returns without a range.
    const KLineInfo& bar = bars.at(selectedIndex().value_or(bars.size() - 1));
    const QFont font = KLinePaintKit::font(12);
    const QStringList texts = topTexts(bar, m_volType);
    // Centres the text on y = 10, the middle of the 20 px band: a text 16 px high starts at 2.
    const double top = 10 - KLinePaintKit::textHeight(font) / 2;
    KLinePaintKit::textsWithin(painter, 12, top, texts, font,
                               {QColor::fromRgba(TZChartConfig::kValue1Color), QColor::fromRgba(TZChartConfig::kValue2Color),
                                QColor::fromRgba(TZChartConfig::kValue3Color)},
                               KLinePaneGeometry::kLeft + m_plotWidth);
}
