#pragma once

#include <QList>

#include "kline_chart/k_line_info.h"

// What a page hands to the K-line chart.
struct KLineChartParamInfo {
    QList<KLineInfo> list;  // oldest first
    int decimals = 2;
    // Chart tab of the stock tab set: 1 to 5 the 1, 5, 10, 30 and 60-minute bars, 6 daily.
    int chartType = 1;
};
