#pragma once

#include <optional>

#include <QPointF>
#include <QWidget>

#include "kline_chart/k_line_chart_frame.h"
#include "kline_chart/tz_k_line_chart_state.h"

// The K-line chart of one stock: candles with their averages on top, volume under them and an
// index pane (MACD, KDJ, BOLL, RSI; a tap moves to the next) at the bottom. The wheel over the
// candles zooms, a horizontal drag scrolls to older bars, a pinch over the lower panes zooms, and
// the cross lines and the information box follow the pointer. A new bundle (another stock,
// period or a live bar) keeps the zoom, the scroll and the index type.
class TZKLineChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZKLineChart)
public:
    struct Options {
        std::optional<double> width;  // none: the window's width
        double candleHeight = 350;
        KLineChartPanes panes;
    };

    explicit TZKLineChart(const Options& options, QWidget* parent = nullptr);

    void setParamInfo(const KLineChartParamInfo& paramInfo);
    const TZKLineChartState& state() const { return m_state; }
    const KLineChartFrame& frame() const { return m_frame; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void rebuild();
    void hoverAt(QPointF pos);

    Options m_options;
    KLineChartFrame m_frame;
    TZKLineChartState m_state;
    KLineChartFrame::Pane m_hoverPane = KLineChartFrame::Pane::None;
    KLineChartFrame::Pane m_pressPane = KLineChartFrame::Pane::None;
    std::optional<QPointF> m_pressAt;
    double m_lastDragX = 0;
    double m_pinchFactor = 1;
};
