#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/session_table.h"
#include "services/bean/quote_models.h"

// What a chart of one stock is built from and shows: the tabs, the sessions, the last replies and
// the models of the minute and K-line charts. The stock page and the trade screen both hold one.
struct StockChartState {
    // Price decimals of the shown stock.
    int decimals = 2;
    // The tabs are the index set's (the stock page shows indexes too).
    bool isIndex = false;
    QStringList kChartType;
    int kChartSelectedType = 0;
    // The sessions of the stock, "HH:mm-HH:mm" joined by "|"; "" until they arrive or when the
    // server's text was unusable.
    QString tradingTime;
    // The session table of `tradingTime`, which the one-hour bars of Hong Kong and United States
    // stocks count in.
    SessionTable sessionTable;
    std::optional<RespStockMinute> respStockMinute;
    std::optional<MinuteChartParamInfo> minuteParamInfo;
    std::optional<RespStockKLine> respStockKLine;
    std::optional<KLineChartParamInfo> kLineParamInfo;
    // The session that held the clock time when the sessions arrived.
    QString currentSession;
};
