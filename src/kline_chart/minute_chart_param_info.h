#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "kline_chart/minute_info.h"
#include "kline_chart/session_table.h"

// What a page hands to the minute chart.
struct MinuteChartParamInfo {
    QList<MinuteInfo> list;  // in time order
    std::optional<double> preClose;
    QString tradingTime;  // sessions "HH:mm-HH:mm" joined by "|"
    int total = 0;        // minute slots of all sessions
    int decimals = 2;
    std::optional<SessionMap> map;
};
