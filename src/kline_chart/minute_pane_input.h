#pragma once

#include <functional>

#include <QTimeZone>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/tz_chart_data_util.h"

// What each pane painter of the minute chart is handed at every repaint: the bundle (its points,
// sessions and decimals) and the pointer state that the three panes share.
struct MinutePaneInput {
    const MinuteChartParamInfo* paramInfo = nullptr;  // not owned; outlives the painter
    bool isHover = false;
    double hoverX = 0;  // pointer x within the pane
    // Called with the point under the cross line while it is drawn.
    std::function<void(const MinuteInfo&)> onSelected;
    // Minutes of day and the times of the top lines are read in this zone.
    QTimeZone zone = TZDataUtil::marketZone();
    // The text bands left and right of the plots, the same in the three panes.
    MinuteBands bands;
};
