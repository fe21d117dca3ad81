/*
 * Draws the candle pane from a snapshot of the chart input. The constructor fixes the window of
 * shown bars and the price range, and every price then reaches the screen through y(), so candles,
 * averages and cross line share one scale. An empty m_range means a blank pane: both layers test
 * it before calling helpers that dereference it. paintBase() comes before paintLive(), because the
 * cross line and its tag have to lie over the candles.
 */
#include "kline_chart/tz_k_line_painter.h"

#include <cmath>

#include <QPainter>
#include <QtNumeric>

#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"
#include "utils/common/decimal.h"

namespace {
namespace tz_k_line_painter {

const QList<KLineInfo>& barsOf(const KLinePaneInput& input)
{
    // The function returns a reference, so the empty list must be static to outlive the call. A
    // null input then behaves like a list without bars.
    static const QList<KLineInfo> none;
    return input.data ? *input.data : none;
}

}  // namespace tz_k_line_painter
}  // namespace

TZKLinePainter::TZKLinePainter(const KLinePaneInput& input, int decimals, double paddingRatio, QSizeF size,
                               double rightBand)
    : m_input(input),
      m_decimals(decimals),
      m_size(size),
      m_plotWidth(KLinePaneGeometry::plotWidth(size.width(), rightBand))
{
    const QList<KLineInfo>& bars = tz_k_line_painter::barsOf(m_input);
    m_window = KLinePaneGeometry::window(bars.size(), m_plotWidth, input.scale, input.scrollX);
    // Without bars or height there is no range to compute; m_range stays empty and the paint
    // methods return at once.
    if (!bars.isEmpty() && m_size.height() > 0)
        m_range = KLinePaneGeometry::candleRange(bars, m_window, paddingRatio);
}

std::optional<qsizetype> TZKLinePainter::selectedIndex() const
{
    if (!m_range || !m_input.isHover)
        return std::nullopt;
    // The slot counts from the left of the window. Adding m_window.first gives the index in the
    // whole list, which is what callers receive.
    const std::optional<qsizetype> slot = KLinePaneGeometry::candleCrossSlot(m_input.hoverX, m_window);
    if (!slot)
        return std::nullopt;
    return m_window.first + *slot;
}

double TZKLinePainter::y(double price) const
{
    // Dereferences m_range unchecked. The method is public, so outside callers must make sure that
    // drawsAnything() is true first.
    return KLinePaneGeometry::valueToY(price, *m_range, m_size.height());
}

QStringList TZKLinePainter::axisTexts() const
{
    if (!m_range)
        return {};
    // The middle text is the midpoint of the range, not a price that occurred: a range of 10 to 12
    // gives 12, 11 and 10. drawRightText() places the texts by this order.
    return {Decimal::fixedText(m_range->max, m_decimals),
            Decimal::fixedText((m_range->max + m_range->min) / 2, m_decimals),
            Decimal::fixedText(m_range->min, m_decimals)};
}

void TZKLinePainter::paint(QPainter& painter) const
{
    paintBase(painter);
    paintLive(painter);
}

void TZKLinePainter::paintBase(QPainter& painter) const
{
    if (!m_range)
        return;
    // The order is the stacking: grid, then candles, then averages over them.
    drawBorder(painter);
    drawDashLine(painter);
    drawCandleLineChart(painter);
    drawMALine(painter);
    drawRightText(painter);
}

void TZKLinePainter::paintLive(QPainter& painter) const
{
    if (!m_range)
        return;
    if (const std::optional<qsizetype> index = selectedIndex())
        drawCrossLine(painter, *index - m_window.first);
    drawTopText(painter);
}

void TZKLinePainter::drawBorder(QPainter& painter) const
{
    KLinePaintKit::plotBorder(painter, m_plotWidth, 0, m_size.height(), m_input.colors.border);
}

void TZKLinePainter::drawDashLine(QPainter& painter) const
{
    const QColor& color = m_input.colors.border;
    const double pw = m_plotWidth;
    const double ph = m_size.height();
    KLinePaintKit::verticalDashes(painter, pw, 0, ph, color);
    const double ratio = KLinePaintKit::pixelRatio(painter);
    QList<QRectF> dashes;
    // Three rows at the quarters of the height, made of dashes 5 px long that start every 10 px
    // from x = 15. With a plot width of 700, k stops at 68 and the last dash runs from 695 to 700.
    for (double y : {ph / 4, ph / 2, 3 * ph / 4}) {
        for (int k = 0; k * 10 < pw - 10; ++k)
            dashes.append(KLinePaintKit::horizontalLineRect(k * 10 + 15, k * 10 + 20, y, 1, ratio));
    }
    KLinePaintKit::fillRects(painter, dashes, color);
}

void TZKLinePainter::drawCandleLineChart(QPainter& painter) const
{
    const QList<KLineInfo>& bars = tz_k_line_painter::barsOf(m_input);
    const double ratio = KLinePaintKit::pixelRatio(painter);
    const double scale = m_input.scale;
    // One list of rectangles per colour, filled in one call each.
    QList<QRectF> up;
    QList<QRectF> down;
    QList<QRectF> flat;
    for (qsizetype i = 0; i < m_window.count; ++i) {
        const qsizetype index = m_window.first + i;
        const KLineInfo& bar = bars.at(index);
        const double x = KLinePaneGeometry::slotCentre(i, m_window.slotWidth);
        const double yOpen = y(bar.open);
        const double yClose = y(bar.close);
        const double yHigh = y(bar.high);
        const double yLow = y(bar.low);
        // One unusable coordinate drops the whole candle. Its slot stays empty, and the others
        // keep their places because x depends on i alone.
        if (!std::isfinite(yOpen) || !std::isfinite(yClose) || !std::isfinite(yHigh) || !std::isfinite(yLow))
            continue;
        // The helper gets the index and the whole list rather than this bar alone, so the index
        // must count from the start of the list, not from the window. A result that is neither
        // upColor nor dnColor goes to the flat list.
        const QRgb rgb = TZDataUtil::getKLineUpDownColor(index, bars);
        QList<QRectF>& into = rgb == TZChartConfig::upColor ? up : rgb == TZChartConfig::dnColor ? down : flat;
        const KLinePaintKit::CandleColumns columns = KLinePaintKit::candleColumns(x, scale, m_window.slotWidth, ratio);
        // std::min and std::max put the upper edge first whichever way the price moved, and the
        // added 1 keeps a body visible when open equals close: both at 50 gives 50 to 51. The wick
        // gets the same extra for a bar whose high equals its low.
        const QRectF body = KLinePaintKit::snapped(
            QRectF(QPointF(x, std::min(yOpen, yClose)), QPointF(x, std::max(yOpen, yClose) + 1)), ratio, true);
        const QRectF wick = KLinePaintKit::snapped(QRectF(QPointF(x, yHigh), QPointF(x, yLow + 1)), ratio, true);
        for (const QRectF& part :
             {QRectF(QPointF(columns.bodyLeft, body.top()), QPointF(columns.bodyRight, body.bottom())),
              QRectF(QPointF(columns.wickLeft, wick.top()), QPointF(columns.wickRight, wick.bottom()))}) {
            // Cuts each part to the height of the pane, since the added 1 can push a candle at the
            // lowest price past the bottom edge.
            if (const QRectF shown = KLinePaintKit::withinRows(part, 0, m_size.height()); !shown.isEmpty())
                into.append(shown);
        }
    }
    KLinePaintKit::fillRects(painter, up, QColor::fromRgba(TZChartConfig::upColor));
    KLinePaintKit::fillRects(painter, down, QColor::fromRgba(TZChartConfig::dnColor));
    KLinePaintKit::fillRects(painter, flat, QColor::fromRgba(TZChartConfig::pColor));
}

void TZKLinePainter::drawMALine(QPainter& painter) const
{
    const QList<KLineInfo>& bars = tz_k_line_painter::barsOf(m_input);
    const QRgb colors[3] = {TZChartConfig::kValue1Color, TZChartConfig::kValue2Color, TZChartConfig::kValue3Color};
    KLinePaintKit::lines(painter, m_window, colors, [&](qsizetype slot, size_t line) {
        const KLineInfo& bar = bars.at(m_window.first + slot);
        const double value = line == 0 ? bar.ma5 : line == 1 ? bar.ma10 : bar.ma30;
        // An average not yet defined is left out; the line runs on from its last point.
        return value == 0 ? qQNaN() : y(value);
    });
}

void TZKLinePainter::drawRightText(QPainter& painter) const
{
    const QFont font = KLinePaintKit::font(14);
    const QColor& color = m_input.colors.text;
    const double x = m_plotWidth + KLinePaneGeometry::kLeft + KLinePaneGeometry::kAxisTextGap;
    const double ph = m_size.height();
    const QStringList texts = axisTexts();
    // One top for each text of axisTexts(). The loop runs over the texts, so a fourth text would
    // need a fourth entry here. At a height of 400 they are 5, 192 and 380.
    const double tops[] = {5, ph / 2 - 8, ph - 20};
    for (qsizetype i = 0; i < texts.size(); ++i)
        KLinePaintKit::text(painter, x, tops[i], texts.at(i), font, color);
}

void TZKLinePainter::drawCrossLine(QPainter& painter, qsizetype slot) const
{
    const QList<KLineInfo>& bars = tz_k_line_painter::barsOf(m_input);
    const KLineInfo& bar = bars.at(m_window.first + slot);
    const double x = KLinePaneGeometry::slotCentre(slot, m_window.slotWidth);
    const double yClose = y(bar.close);
    const double w = m_size.width();
    const QColor& color = m_input.colors.cross;
    KLinePaintKit::verticalLine(painter, x, 0, m_size.height(), 0.5, color);
    // Without a finite height for the close there is no place for the horizontal line, the dot or
    // the price tag, so the vertical line stands alone.
    if (!std::isfinite(yClose))
        return;
    KLinePaintKit::horizontalLine(painter, 0, w, yClose, 0.5, color);
    // The dot needs antialiasing, a brush and no pen; save() and restore() keep these from
    // reaching the tag and the top text painted afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(TZChartConfig::dotColor));
    painter.drawEllipse(QPointF(x, yClose), 3, 3);
    painter.restore();

    // The close as it reads back, not rounded to the chart's decimals.
    const QString text = Decimal::shortestText(bar.close);
    const QFont font = KLinePaintKit::font(10);
    const double tagWidth = KLinePaintKit::textWidth(font, text) + 10;
    // The tag goes to the side away from the pointer, flush with the edge of the pane. With w =
    // 800 and a tag 60 px wide, x = 300 centres it at 770, covering 740 to 800, while x = 500
    // centres it at 30, covering 0 to 60.
    const double cx = x < w / 2 ? w - tagWidth / 2 : tagWidth / 2;
    KLinePaintKit::tag(painter, cx, yClose, text, font, QColor::fromRgba(TZChartConfig::timePriceMarkColor),
                       QColor::fromRgba(TZChartConfig::timePriceTextColor));
}

void TZKLinePainter::drawTopText(QPainter& painter) const
{
    const QList<KLineInfo>& bars = tz_k_line_painter::barsOf(m_input);
    const std::optional<qsizetype> selected = selectedIndex();
    // Falls back to the last bar of the list, not the last one shown, when no bar is selected. A
    // set m_range guarantees at least one bar, so size() - 1 is a valid index.
    const KLineInfo& bar = bars.at(selected.value_or(bars.size() - 1));
    const QStringList texts{QStringLiteral("MA5：%1  ").arg(Decimal::fixedText(bar.ma5, m_decimals)),
                            QStringLiteral("MA10：%1  ").arg(Decimal::fixedText(bar.ma10, m_decimals)),
                            QStringLiteral("MA30：%1  ").arg(Decimal::fixedText(bar.ma30, m_decimals))};
    // The right limit handed over is the edge of the plot, which reserves the axis band for the
    // price texts.
    KLinePaintKit::textsWithin(painter, 15, 5, texts, KLinePaintKit::font(12), QList<QColor>(3, m_input.colors.text),
                               KLinePaneGeometry::kLeft + m_plotWidth);
}
