/*
 * Holds an empty page and two charts in one stack and shows the page that fits the state it is
 * given. The pages are built once and stay alive, so a later switch only hands a chart its model
 * and changes the current page.
 */
#include "widgets/stock_chart_stack.h"

#include "kline_chart/stock_chart_state.h"
#include "kline_chart/stock_chart_tabs.h"
#include "kline_chart/tz_k_line_chart.h"
#include "kline_chart/tz_minute_line_chart.h"

StockChartStack::StockChartStack(const QString& prefix, const KLineChartPanes& panes, bool showChange,
                                 QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName(prefix + QStringLiteral("_charts"));
    m_noChart = new QWidget(this);
    m_noChart->setObjectName(prefix + QStringLiteral("_no_chart"));
    MinuteChartOptions minute;
    minute.volHeight = panes.volHeight;
    minute.rsiHeight = panes.indexHeight;
    minute.paddingRatio = panes.paddingRatio;
    minute.showChange = showChange;
    m_minute = new TZMinuteLineChart(minute, this);
    m_minute->setObjectName(prefix + QStringLiteral("_minute_chart"));
    TZKLineChart::Options kLine;
    kLine.width = std::nullopt;
    kLine.candleHeight = 350;
    kLine.panes = panes;
    m_kLine = new TZKLineChart(kLine, this);
    m_kLine->setObjectName(prefix + QStringLiteral("_kline_chart"));
    // The first page added becomes the current one, so the empty page shows until showChart picks
    // another.
    addWidget(m_noChart);
    addWidget(m_minute);
    addWidget(m_kLine);
}

void StockChartStack::showChart(const StockChartState& state)
{
    if (state.kChartSelectedType == StockChartTabs::kMinuteTab) {
        if (state.minuteParamInfo) {
            // The model goes in before the page is raised, so the chart does not come up with the
            // model it held before.
            m_minute->setParamInfo(*state.minuteParamInfo);
            setCurrentWidget(m_minute);
            return;
        }
    } else if (state.kLineParamInfo) {
        m_kLine->setParamInfo(*state.kLineParamInfo);
        setCurrentWidget(m_kLine);
        return;
    }
    // Also reached when only the other tab's model is there: one chart never stands in for the
    // other.
    setCurrentWidget(m_noChart);
}
