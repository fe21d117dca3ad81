/*
 * Holds the zoom, scroll, pointer and selection state of the chart, and applies each input to it
 * as plain arithmetic. The drag, pinch and hover flags decide which input wins: a drag blocks
 * wheel and pinch updates, a pinch blocks drag moves, and hovering blocks pinch updates. The
 * scroll limit depends on zoom and chart width, so rebuild() has to run after either changes for
 * dragMove() to clamp against a current value.
 */
#include "kline_chart/tz_k_line_chart_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
namespace tz_k_line_chart_state {

constexpr std::array kIndexTypes{TZKLineVolType::MACD, TZKLineVolType::KDJ, TZKLineVolType::BOLL,
                                 TZKLineVolType::RSI};

}  // namespace tz_k_line_chart_state
}  // namespace

void TZKLineChartState::takeFirstWidth(std::optional<double> requestedWidth, double windowWidth)
{
    if (m_chartWidth != 0)
        return;
    m_chartWidth = requestedWidth.value_or(windowWidth);
    m_chartLeft = (windowWidth - m_chartWidth) / 2;
}

void TZKLineChartState::takeLaidOutWidth(double width)
{
    m_chartWidth = width;
}

void TZKLineChartState::rebuild(qsizetype n)
{
    // A bar takes 10 px at scale 1. With 100 bars, a chart width of 805 and scale 1, 80 whole bars
    // fit, so the limit is (100 - 80) * 10 + 200 = 400. With 20 bars it is -400, and dragMove()
    // then leaves the scroll as it is.
    const double slot = 10 * m_scale;
    m_maxScrollX = (static_cast<double>(n) - std::trunc(m_chartWidth / slot)) * slot + 200;
}

void TZKLineChartState::candleEnter(double x, double laidOutWidth)
{
    m_isHover = true;
    takeLaidOutWidth(laidOutWidth);
    candleMove(x);
}

void TZKLineChartState::candleMove(double x)
{
    m_hoverX = x - m_chartLeft;
    if (x >= m_chartWidth + m_chartLeft)
        m_hoverX = m_chartWidth + m_chartLeft;
}

void TZKLineChartState::lowerEnter(double x)
{
    m_isHover = true;
    lowerMove(x);
}

void TZKLineChartState::lowerMove(double x)
{
    // The lower panes take the left margin off the pointer; the candle pane does not.
    m_hoverX = x - 10;
    if (x - 10 >= m_chartWidth)
        m_hoverX = m_chartWidth;
}

void TZKLineChartState::exit()
{
    m_isHover = false;
}

bool TZKLineChartState::wheel(double verticalDelta)
{
    if (m_isDrag)
        return false;
    const double step = verticalDelta < 0 ? kWheelStep : -kWheelStep;
    m_scale = m_lastScale + step;
    if (m_scale > kMaxScale)
        m_scale = kMaxScale;
    if (m_scale < kMinScale)
        m_scale = kMinScale;
    m_lastScale = m_scale;
    return true;
}

void TZKLineChartState::dragStart(std::optional<double> candleLaidOutWidth)
{
    m_isDrag = true;
    if (candleLaidOutWidth)
        takeLaidOutWidth(*candleLaidOutWidth);
}

bool TZKLineChartState::dragMove(double dx)
{
    // The limit must be tested before std::clamp, which is undefined when its upper bound is below
    // its lower one. A dx that is not finite would otherwise stay in m_scrollX.
    if (m_isScale)
        return false;
    // Few bars in a wide chart: there is nothing to scroll to.
    if (m_maxScrollX >= 0 && std::isfinite(dx))
        m_scrollX = std::clamp(m_scrollX + dx, 0.0, m_maxScrollX);
    return true;
}

void TZKLineChartState::dragEnd()
{
    m_isDrag = false;
}

void TZKLineChartState::pinchStart()
{
    m_isScale = true;
}

bool TZKLineChartState::pinchUpdate(double factor)
{
    if (m_isDrag || m_isHover || !std::isfinite(factor))
        return false;
    // The factor counts from the start of the gesture, so it multiplies m_lastScale, which stays
    // fixed until pinchEnd(). From 1.0, factors 1.5 and then 1.6 give 1.6, not 2.4.
    m_scale = std::clamp(m_lastScale * factor, kMinScale, kMaxScale);
    return true;
}

void TZKLineChartState::pinchEnd()
{
    m_isScale = false;
    m_lastScale = m_scale;
}

void TZKLineChartState::tapIndex()
{
    // The remainder wraps 3 back to 0, which keeps the index valid for at() in indexType().
    m_indexTypeIndex = (m_indexTypeIndex + 1) % static_cast<int>(tz_k_line_chart_state::kIndexTypes.size());
}

TZKLineVolType TZKLineChartState::indexType() const
{
    return tz_k_line_chart_state::kIndexTypes.at(static_cast<size_t>(m_indexTypeIndex));
}

void TZKLineChartState::select(const KLineInfo& bar, double preClose)
{
    m_selectedInfo = bar;
    m_selectedPreClose = preClose;
}

void TZKLineChartState::clearSelection()
{
    m_selectedInfo.reset();
    m_selectedPreClose = 0;
}

double TZKLineChartState::infoBoxLeft(double paneWidth, double boxWidth) const
{
    if (m_hoverX > m_chartWidth / 2)
        return 10;
    return paneWidth - 60 - boxWidth;
}
