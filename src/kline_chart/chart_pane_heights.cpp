/*
 * Shares a chart's height among its three panes and gives the least height such a chart should
 * have.
 */
#include "kline_chart/chart_pane_heights.h"

#include <algorithm>

ChartPaneHeights ChartPaneHeights::split(double height, double first, double second)
{
    const double lower = first + second;
    // At height 160 with lower panes of 60 each, max(60, 80) gives them 80 of the 120 they ask
    // for: 40 each, and 80 for the main pane.
    const double room = std::clamp(std::max(height - kLeastMain, height / 2), 0.0, std::max(0.0, lower));
    const double scale = lower > 0 ? room / lower : 0;
    ChartPaneHeights heights;
    heights.first = first * scale;
    heights.second = second * scale;
    heights.main = std::max(0.0, height - room);
    return heights;
}

double ChartPaneHeights::least(double first, double second)
{
    return std::min(kLeastChart, kLeastMain + first + second);
}
