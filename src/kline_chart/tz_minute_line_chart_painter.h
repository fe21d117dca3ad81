#pragma once

#include <optional>

#include <QSizeF>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/minute_pane_input.h"

class QPainter;

// Paints the price pane of the minute chart: border and dashed grid, the price and average lines,
// the price and per-cent axes, the top line of the shown point, and the cross line with its dot.
class TZMinuteLinePainter final {
public:
    // Without a price range (no previous close) the pane stays empty.
    TZMinuteLinePainter(MinutePaneInput input, std::optional<MinutePriceRange> range, bool showChange);

    void paint(QPainter& painter, QSizeF size);
    // The point under the cross line at the last paint.
    const std::optional<MinuteInfo>& selectedInfo() const { return m_selectedInfo; }
    // Where the plot began at the last paint: under the band that holds the top line.
    double plotTop() const { return m_plotTop; }

private:
    MinutePaneInput m_input;
    std::optional<MinutePriceRange> m_range;
    bool m_showChange = true;
    std::optional<MinuteInfo> m_selectedInfo;
    double m_plotTop = 0;
};
