#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include "kline_chart/candle_info_view.h"
#include "kline_chart/k_line_chart_colors.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/tz_k_line_vol_type.h"

class QPainter;
class TZKLineChartState;

// Heights and padding of the K-line chart's panes, as its callers ask for them.
struct KLineChartPanes {
    double volHeight = 120;
    double indexHeight = 150;
    double paddingRatio = 0.08;
};

// One frame of the K-line chart: the candle pane takes what the volume and index panes leave (in
// a low chart they give way to it, ChartPaneHeights).
// What does not follow the pointer (grid, bars, lines, axis texts) is kept in an image at the
// device's pixel ratio and drawn again only when the bars, the size, the zoom, the scroll, the
// index type or the colours change; the cross lines, the value texts and the information box
// are drawn over it every frame.
class KLineChartFrame final {
public:
    enum class Pane {
        None,
        Candle,
        Volume,
        Index,
    };

    explicit KLineChartFrame(KLineChartPanes panes = {});

    // The bars are shared with the caller's bundle, not copied.
    void setParamInfo(const KLineChartParamInfo& info);
    const KLineChartParamInfo& paramInfo() const { return m_info; }
    void setColors(const KLineChartColors& colors);
    // Draws the base layer anew at the next paint.
    void invalidate();
    const KLineChartPanes& panes() const { return m_panes; }

    QRectF candleRect(QSizeF size) const;
    QRectF volumeRect(QSizeF size) const;
    QRectF indexRect(QSizeF size) const;
    Pane paneAt(QPointF point, QSizeF size) const;
    // The axis band right of the three plots for the bars the panes show now: 60 px, or wide
    // enough for the widest axis text of any pane at the application's font.
    double rightBand(QSizeF size, const TZKLineChartState& state) const;
    // Where the information box stands: 30 from the candle pane's top, higher when the pane is
    // too low for that, never above it.
    QPointF infoBoxTopLeft(QSizeF size, const TZKLineChartState& state, QSizeF box = CandleInfoView::kSize) const;

    // Paints a frame of `size` logical pixels for a device of pixel ratio `ratio`, and records in
    // `state` the bar that the candle pane's cross line selects.
    void paint(QPainter& painter, QSizeF size, double ratio, TZKLineChartState& state);
    // How often the base layer has been drawn (the cache's misses).
    int baseDraws() const { return m_baseDraws; }

private:
    struct BaseKey {
        QSizeF size;
        double ratio = 0;
        double scale = 0;
        double scrollX = 0;
        TZKLineVolType indexType = TZKLineVolType::MACD;
        KLineChartColors colors;
        quint64 version = 0;
        bool operator==(const BaseKey&) const = default;
    };

    KLineChartPanes m_panes;
    KLineChartParamInfo m_info;
    KLineChartColors m_colors;
    quint64 m_version = 1;
    QImage m_base;
    BaseKey m_baseKey;
    int m_baseDraws = 0;
};
