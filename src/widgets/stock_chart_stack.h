#pragma once

#include <QStackedWidget>
#include <QString>

#include "kline_chart/k_line_chart_frame.h"

class TZKLineChart;
class TZMinuteLineChart;
struct StockChartState;

// The chart area of one stock: the minute chart on tab 0, the K-line chart on the other tabs, and
// an empty page while the selected chart has no model yet. The two charts share the heights and
// padding of their lower panes. The stock page and the trade screen show one each.
class StockChartStack final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockChartStack)
public:
    // `prefix` names the stack "<prefix>_charts" and its pages "<prefix>_no_chart",
    // "<prefix>_minute_chart" and "<prefix>_kline_chart". `showChange`: the minute chart's top
    // line shows change and change per cent too.
    StockChartStack(const QString& prefix, const KLineChartPanes& panes, bool showChange, QWidget* parent);

    TZMinuteLineChart* minuteChart() const { return m_minute; }
    TZKLineChart* kLineChart() const { return m_kLine; }

    // Shows the chart of the selected tab with its model, or the empty page.
    void showChart(const StockChartState& state);

private:
    QWidget* m_noChart = nullptr;
    TZMinuteLineChart* m_minute = nullptr;
    TZKLineChart* m_kLine = nullptr;
};
