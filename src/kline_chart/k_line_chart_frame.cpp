/*
 * Lays out the candle, volume and index panes of a K-line chart and paints them with one painter
 * each. What does not follow the pointer is drawn into a cached image, redrawn only when its key
 * changes; the live parts are painted over it on each call. The panes share one input and one
 * right band, so their bars and axes line up. Painting also writes the bar under the pointer back
 * into the chart state, from which the information box then reads it.
 */
#include "kline_chart/k_line_chart_frame.h"

#include <algorithm>

#include <QPainter>

#include "kline_chart/candle_info_view.h"
#include "kline_chart/chart_pane_heights.h"
#include "kline_chart/k_line_paint_kit.h"
#include "kline_chart/tz_k_line_chart_state.h"
#include "kline_chart/tz_k_line_index_painter.h"
#include "kline_chart/tz_k_line_painter.h"
#include "kline_chart/tz_k_line_vol_painter.h"

KLineChartFrame::KLineChartFrame(KLineChartPanes panes)
    : m_panes(panes),
      m_colors(KLineChartColors::fromTheme())
{
}

// The raised version makes the cached image stale, because the key does not compare the data
// itself.
void KLineChartFrame::setParamInfo(const KLineChartParamInfo& info)
{
    m_info = info;
    ++m_version;
}

// No new version is needed here: the colours are part of the cache key, so different ones cause a
// redraw by themselves.
void KLineChartFrame::setColors(const KLineChartColors& colors)
{
    m_colors = colors;
}

// Forces a redraw of the cached image at the next paint, for changes that the other fields of the
// key do not show.
void KLineChartFrame::invalidate()
{
    ++m_version;
}

QRectF KLineChartFrame::candleRect(QSizeF size) const
{
    const ChartPaneHeights heights = ChartPaneHeights::split(size.height(), m_panes.volHeight, m_panes.indexHeight);
    return QRectF(0, 0, size.width(), heights.main);
}

// Each of the three rectangles comes from the same split, so for a given size they stack without
// gap or overlap: this one starts where the candle pane ends.
QRectF KLineChartFrame::volumeRect(QSizeF size) const
{
    const ChartPaneHeights heights = ChartPaneHeights::split(size.height(), m_panes.volHeight, m_panes.indexHeight);
    return QRectF(0, heights.main, size.width(), heights.first);
}

QRectF KLineChartFrame::indexRect(QSizeF size) const
{
    const ChartPaneHeights heights = ChartPaneHeights::split(size.height(), m_panes.volHeight, m_panes.indexHeight);
    return QRectF(0, heights.main + heights.first, size.width(), heights.second);
}

// Tests from top to bottom with each lower edge excluded, so a point exactly on a boundary belongs
// to the pane below it, and one on the chart's right or bottom edge to none.
KLineChartFrame::Pane KLineChartFrame::paneAt(QPointF point, QSizeF size) const
{
    if (point.x() < 0 || point.x() >= size.width() || point.y() < 0)
        return Pane::None;
    if (point.y() < candleRect(size).bottom())
        return Pane::Candle;
    if (point.y() < volumeRect(size).bottom())
        return Pane::Volume;
    if (point.y() < indexRect(size).bottom())
        return Pane::Index;
    return Pane::None;
}

namespace {
namespace k_line_chart_frame {

KLinePaneInput inputOf(const KLineChartParamInfo& info, const TZKLineChartState& state, const KLineChartColors& colors)
{
    KLinePaneInput input;
    // The input points at the list instead of copying it, so it must not outlive `info` or be used
    // after the list changes; the callers here keep it within one call.
    input.data = &info.list;
    input.isHover = state.isHover();
    input.hoverX = state.hoverX();
    input.scale = state.scale();
    input.scrollX = state.scrollX();
    input.colors = colors;
    return input;
}

}  // namespace k_line_chart_frame
}  // namespace

// Finds one width for the axis texts of all three panes by measuring the widest at the current
// band and trying again with the band it needs. The start value is also the least result, and four
// rounds are the limit.
double KLineChartFrame::rightBand(QSizeF size, const TZKLineChartState& state) const
{
    const KLinePaneInput input = k_line_chart_frame::inputOf(m_info, state, m_colors);
    const QFont font = KLinePaintKit::font(14);
    // A wider band shows fewer bars, whose range (and so its texts) may differ: the band only
    // grows, so a few rounds settle it.
    double band = KLinePaneGeometry::kRightBand;
    for (int round = 0; round < 4; ++round) {
        QStringList texts = TZKLinePainter(input, m_info.decimals, m_panes.paddingRatio, candleRect(size).size(), band)
                                .axisTexts();
        texts += TZKLineVolPainter(input, volumeRect(size).size(), band).axisTexts();
        texts += TZKLineIndexPainter(input, m_info.chartType, state.indexType(), indexRect(size).size(), band)
                     .axisTexts();
        double widest = 0;
        for (const QString& text : std::as_const(texts))
            widest = std::max(widest, KLinePaintKit::textWidth(font, text));
        const double needed = KLinePaneGeometry::rightBand(widest);
        if (needed <= band)
            break;
        band = needed;
    }
    return band;
}

QPointF KLineChartFrame::infoBoxTopLeft(QSizeF size, const TZKLineChartState& state, QSizeF box) const
{
    // The box stands 30 below the top where there is room and moves up where there is not. With a
    // box 134 high, a pane of 200 gives 30, one of 150 gives 16, and one of 120 gives 0.
    const double room = candleRect(size).height() - box.height();
    return QPointF(state.infoBoxLeft(size.width(), box.width()), std::clamp(room, 0.0, 30.0));
}

void KLineChartFrame::paint(QPainter& painter, QSizeF size, double ratio, TZKLineChartState& state)
{
    const KLinePaneInput input = k_line_chart_frame::inputOf(m_info, state, m_colors);
    const QRectF candleArea = candleRect(size);
    const QRectF volumeArea = volumeRect(size);
    const QRectF indexArea = indexRect(size);
    const double band = rightBand(size, state);
    const TZKLinePainter candle(input, m_info.decimals, m_panes.paddingRatio, candleArea.size(), band);
    const TZKLineVolPainter volume(input, volumeArea.size(), band);
    const TZKLineIndexPainter index(input, m_info.chartType, state.indexType(), indexArea.size(), band);

    // The hover position is left out of the key on purpose: moving the pointer reuses the image
    // and repaints only the live parts.
    const BaseKey key{size, ratio, state.scale(), state.scrollX(), state.indexType(), m_colors, m_version};
    if (m_base.isNull() || !(key == m_baseKey)) {
        const QSize pixels = (size * ratio).toSize();
        // The image is reused while its pixel size stays the same; 400 x 300 at ratio 1.5 needs
        // 600 x 450. The minimum of 1 x 1 keeps it valid for a painter when the chart has no size.
        if (m_base.size() != pixels)
            m_base = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_base.setDevicePixelRatio(ratio);
        // A reused image still holds the previous drawing, so it is cleared first.
        m_base.fill(Qt::transparent);
        QPainter base(&m_base);
        candle.paintBase(base);
        base.translate(volumeArea.topLeft());
        volume.paintBase(base);
        // Translations add up, so this one moves by the difference only: from a volume pane at 200
        // to an index pane at 260 it is 60 further down.
        base.translate(indexArea.topLeft() - volumeArea.topLeft());
        index.paintBase(base);
        m_baseKey = key;
        ++m_baseDraws;
    }
    painter.drawImage(QPointF(0, 0), m_base);

    candle.paintLive(painter);
    if (const std::optional<qsizetype> selected = candle.selectedIndex()) {
        const qsizetype at = *selected;
        // The first bar has no predecessor and passes 0.0, which the information box reads as no
        // previous close. This has to come before the box is built below, so that it shows the bar
        // of this paint and not of the last one.
        state.select(m_info.list.at(at), at > 0 ? m_info.list.at(at - 1).close : 0.0);
    }
    painter.save();
    painter.translate(volumeArea.topLeft());
    volume.paintLive(painter);
    painter.translate(indexArea.topLeft() - volumeArea.topLeft());
    index.paintLive(painter);
    painter.restore();

    if (state.isHover()) {
        // With an empty list the box is given no bar, so a selection left in the state from
        // earlier data is not shown.
        const CandleInfoView box(m_info.list.isEmpty() ? std::nullopt : state.selectedInfo(), m_info.decimals,
                                 state.selectedPreClose(), m_colors);
        // The box belongs to the candle pane: in a pane lower than the box it is cut at the
        // pane's bottom rather than laid over the volume pane.
        painter.save();
        painter.setClipRect(candleArea, Qt::IntersectClip);
        box.paint(painter, infoBoxTopLeft(size, state, box.size()));
        painter.restore();
    }
}
