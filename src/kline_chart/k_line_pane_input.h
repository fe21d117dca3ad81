#pragma once

#include <QList>

#include "kline_chart/k_line_chart_colors.h"
#include "kline_chart/k_line_info.h"

// What every K-line pane is painted from: the bars (oldest first, indicators filled), the shared
// interaction state of the chart and the theme colours. The bars are read, never kept.
struct KLinePaneInput {
    const QList<KLineInfo>* data = nullptr;
    bool isHover = false;
    double hoverX = 0;
    double scale = 1;
    double scrollX = 0;
    KLineChartColors colors;
};
