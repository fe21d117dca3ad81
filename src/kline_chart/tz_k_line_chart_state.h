#pragma once

#include <optional>

#include <QList>

#include "kline_chart/candle_info_view.h"
#include "kline_chart/k_line_info.h"
#include "kline_chart/tz_k_line_vol_type.h"

// The interaction state that the three K-line panes share (zoom, scroll, pointer, index type)
// and the arithmetic of every input on it. The chart control turns events into these calls and
// repaints when one answers true; nothing here knows a widget.
class TZKLineChartState final {
public:
    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 2.2;
    static constexpr double kWheelStep = 0.1;

    // The first rebuild fixes the width: the requested one, or the window's when none was asked
    // for; the chart's left edge is then centred in the window.
    void takeFirstWidth(std::optional<double> requestedWidth, double windowWidth);
    // The control's own laid-out width, taken when the pointer enters the candle pane and when a
    // drag starts there.
    void takeLaidOutWidth(double width);
    // Recomputes the scroll limit for `n` bars (every rebuild).
    void rebuild(qsizetype n);

    // Pointer in the candle pane (x within the pane) or in a lower pane; `enter` also marks the
    // chart hovered and, in the candle pane, takes `laidOutWidth`.
    void candleEnter(double x, double laidOutWidth);
    void candleMove(double x);
    void lowerEnter(double x);
    void lowerMove(double x);
    void exit();

    // One wheel notch over the candle pane; `verticalDelta` below 0 is the wheel turned away from
    // the user (zoom in). False when ignored (during a drag).
    bool wheel(double verticalDelta);

    // A horizontal drag in any pane; the candle pane takes its width at the start.
    void dragStart(std::optional<double> candleLaidOutWidth);
    // False when nothing changes (during a pinch).
    bool dragMove(double dx);
    void dragEnd();

    // A pinch over the lower panes; `factor` is the gesture's scale since its start. False when
    // ignored (during a drag or while a mouse pointer hovers).
    void pinchStart();
    bool pinchUpdate(double factor);
    void pinchEnd();

    // A tap on the index pane: the next indicator.
    void tapIndex();
    TZKLineVolType indexType() const;

    // The bar that the candle pane's cross line selected, with the close before it (0 for the
    // first bar of the list).
    void select(const KLineInfo& bar, double preClose);
    void clearSelection();

    // Left x of the information box (`boxWidth` wide, 112 unless its rows need more) in a candle
    // pane `paneWidth` wide: 10 from the left while the pointer is right of the middle, else its
    // right edge 60 from the pane's right.
    double infoBoxLeft(double paneWidth, double boxWidth = CandleInfoView::kSize.width()) const;

    double hoverX() const { return m_hoverX; }
    double scrollX() const { return m_scrollX; }
    bool isHover() const { return m_isHover; }
    bool isScale() const { return m_isScale; }
    bool isDrag() const { return m_isDrag; }
    double scale() const { return m_scale; }
    double lastScale() const { return m_lastScale; }
    double chartWidth() const { return m_chartWidth; }
    double chartLeft() const { return m_chartLeft; }
    double maxScrollX() const { return m_maxScrollX; }
    const std::optional<KLineInfo>& selectedInfo() const { return m_selectedInfo; }
    double selectedPreClose() const { return m_selectedPreClose; }

private:
    double m_hoverX = 0;
    double m_scrollX = 0;
    bool m_isHover = false;
    bool m_isScale = false;
    bool m_isDrag = false;
    int m_indexTypeIndex = 0;
    double m_scale = 1;
    double m_lastScale = 1;
    double m_chartWidth = 0;
    double m_chartLeft = 0;
    double m_maxScrollX = 0;
    std::optional<KLineInfo> m_selectedInfo;
    double m_selectedPreClose = 0;
};
