/*
 * Draws the volume pane of the K-line chart in two layers. The constructor works out what the
 * drawing rests on: the plot size, the window of shown bars and the largest volume in it. Painting
 * is const and only reads these values, so a new size, scroll position or data set needs a new
 * painter. paintBase() draws what does not depend on the pointer, paintLive() what does, and
 * paint() runs them in that order. Both layers, the axis texts and the selection ask
 * drawsAnything() first, which lets the private methods use the bar list unchecked.
 */
#include "kline_chart/tz_k_line_vol_painter.h"

#include <QPainter>

#include "common/ob_utils.h"
#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_chart_config.h"
#include "kline_chart/tz_chart_data_util.h"

namespace {
namespace tz_k_line_vol_painter {

constexpr double kVolTop = KLinePaneGeometry::kTextBand;

}  // namespace tz_k_line_vol_painter
}  // namespace

TZKLineVolPainter::TZKLineVolPainter(const KLinePaneInput& input, QSizeF size, double rightBand)
    : m_input(input),
      m_size(size),
      m_plotWidth(KLinePaneGeometry::plotWidth(size.width(), rightBand)),
      m_plotHeight(size.height() - tz_k_line_vol_painter::kVolTop)
{
    // A null list counts as zero bars. The maximum is then not looked up and m_maxVol keeps its
    // initial 100.
    const qsizetype n = m_input.data ? m_input.data->size() : 0;
    m_window = KLinePaneGeometry::window(n, m_plotWidth, input.scale, input.scrollX);
    if (n > 0)
        m_maxVol = KLinePaneGeometry::volumeMax(*m_input.data, m_window);
}

// True guarantees a non-null, non-empty list and a plot with some height. A pane no taller than
// the text band fails the last test.
bool TZKLineVolPainter::drawsAnything() const
{
    return m_input.data && !m_input.data->isEmpty() && m_plotHeight > 0;
}

// The result is an index into the whole list, not a slot on screen: with a window starting at bar
// 40, slot 3 gives 43.
std::optional<qsizetype> TZKLineVolPainter::selectedIndex() const
{
    if (!drawsAnything() || !m_input.isHover)
        return std::nullopt;
    const std::optional<qsizetype> slot =
        KLinePaneGeometry::lowerCrossSlot(m_input.hoverX, m_plotWidth, m_window, m_input.data->size());
    if (!slot)
        return std::nullopt;
    return m_window.first + *slot;
}

QStringList TZKLineVolPainter::axisTexts() const
{
    if (!drawsAnything())
        return {};
    return {OBUtils::bigNumChangeNoZero(m_maxVol), QStringLiteral("0")};
}

void TZKLineVolPainter::paint(QPainter& painter) const
{
    paintBase(painter);
    paintLive(painter);
}

void TZKLineVolPainter::paintBase(QPainter& painter) const
{
    if (!drawsAnything())
        return;
    KLinePaintKit::plotBorder(painter, m_plotWidth, tz_k_line_vol_painter::kVolTop, m_plotHeight, m_input.colors.border);
    KLinePaintKit::verticalDashes(painter, m_plotWidth, tz_k_line_vol_painter::kVolTop, m_plotHeight, m_input.colors.border);
    drawRightText(painter);
    drawVolChart(painter);
}

void TZKLineVolPainter::paintLive(QPainter& painter) const
{
    if (!drawsAnything())
        return;
    // drawCrossLine() wants a slot, so the window start is taken off again.
    if (const std::optional<qsizetype> index = selectedIndex())
        drawCrossLine(painter, *index - m_window.first);
    drawTopText(painter);
}

// axisTexts() must return both entries here, which holds because paintBase() has already checked
// drawsAnything().
void TZKLineVolPainter::drawRightText(QPainter& painter) const
{
    const QFont font = KLinePaintKit::font(14);
    const double x = m_plotWidth + KLinePaneGeometry::kLeft + KLinePaneGeometry::kAxisTextGap;
    const QStringList texts = axisTexts();
    // The "0" stands on the plot's bottom edge, one line height above it. With lines of 17 px, a
    // plot of 34 px is the lowest that shows both figures.
    const double lineHeight = KLinePaintKit::textHeight(font);
    KLinePaintKit::text(painter, x, tz_k_line_vol_painter::kVolTop, texts.at(0), font, m_input.colors.text);
    // A pane too short for both figures keeps the top one: the two would be drawn over each other.
    if (m_plotHeight - lineHeight >= lineHeight)
        KLinePaintKit::text(painter, x, tz_k_line_vol_painter::kVolTop + m_plotHeight - lineHeight, texts.at(1), font,
                            m_input.colors.text);
}

void TZKLineVolPainter::drawVolChart(QPainter& painter) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    const double ratio = KLinePaintKit::pixelRatio(painter);
    const double sw = m_window.slotWidth;
    // Bars are collected by colour, so that each colour is filled with one call after the loop.
    QList<QRectF> up;
    QList<QRectF> down;
    for (qsizetype i = 0; i < m_window.count; ++i) {
        // Volume and colour are read by list index, while the x position follows from the slot i
        // within the window.
        const qsizetype index = m_window.first + i;
        // y grows downwards, so this is the empty part above the bar: volume 25 of a maximum of
        // 100 in a plot 80 high gives 60, leaving a bar of 20.
        const double top = m_plotHeight * (1 - static_cast<double>(bars.at(index).volume) / m_maxVol);
        const double left = KLinePaneGeometry::kLeft + static_cast<double>(i) * sw;
        // A flat bar counts as a rise here.
        QList<QRectF>& into = TZDataUtil::getKLineUpDownColor(index, bars) == TZChartConfig::dnColor ? down : up;
        // The right edge stops 1 px short of the next slot to keep neighbours apart: a slot of 6
        // px holds a bar of 5 before snapping.
        const QRectF bar = KLinePaintKit::snapped(QRectF(QPointF(left, tz_k_line_vol_painter::kVolTop + top), QPointF(left + sw - 1, tz_k_line_vol_painter::kVolTop + m_plotHeight)),
                                                  ratio, false);
        // A rectangle that has no area after snapping is left out of the fill.
        if (!bar.isEmpty())
            into.append(bar);
    }
    KLinePaintKit::fillRects(painter, up, QColor::fromRgba(TZChartConfig::upColor));
    KLinePaintKit::fillRects(painter, down, QColor::fromRgba(TZChartConfig::dnColor));
}

void TZKLineVolPainter::drawCrossLine(QPainter& painter, qsizetype slot) const
{
    const double x = KLinePaneGeometry::slotCentre(slot, m_window.slotWidth);
    KLinePaintKit::verticalLine(painter, x, tz_k_line_vol_painter::kVolTop, tz_k_line_vol_painter::kVolTop + m_plotHeight, 0.5, m_input.colors.cross);
}

void TZKLineVolPainter::drawTopText(QPainter& painter) const
{
    const QList<KLineInfo>& bars = *m_input.data;
    // Without a selection the text shows the last bar of the whole list, even when the window is
    // scrolled away from it.
    const KLineInfo& bar = bars.at(selectedIndex().value_or(bars.size() - 1));
    const QFont font = KLinePaintKit::font(12);
    const QString text = QStringLiteral("VOL：") + OBUtils::bigNumChangeNoZero(static_cast<double>(bar.volume))
                         + QStringLiteral("  ");
    // The text is centred on y = 10: a text 16 px high starts at 2.
    KLinePaintKit::text(painter, 12, 10 - KLinePaintKit::textHeight(font) / 2, text, font, m_input.colors.text);
}
