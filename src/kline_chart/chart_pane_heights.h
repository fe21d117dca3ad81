#pragma once

// How a chart's height is shared between its main pane (the prices or the candles) and the two
// panes under it. The lower panes keep their own heights while the main pane has kLeastMain left;
// in a lower chart (the trade screen on a window 667 pixels high) they give way in proportion to
// their heights, down to half the chart, so that the main pane keeps room for its lines and its
// three axis texts.
struct ChartPaneHeights {
    static constexpr double kLeastMain = 100;
    // The least height a chart is given: half of it for the main pane, half for the two others.
    static constexpr double kLeastChart = 140;

    double main = 0;
    double first = 0;
    double second = 0;

    // The three heights in a chart `height` high whose lower panes ask for `first` and `second`.
    static ChartPaneHeights split(double height, double first, double second);
    // The least height a chart with lower panes of `first` and `second` is given.
    static double least(double first, double second);
};
