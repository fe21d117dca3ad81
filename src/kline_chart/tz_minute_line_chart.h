#pragma once

#include <QTimeZone>
#include <QWidget>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/tz_chart_data_util.h"

class QEnterEvent;
class QMouseEvent;
class QPaintEvent;

// How a screen sets up its minute chart.
struct MinuteChartOptions {
    double volHeight = 120;
    double rsiHeight = 150;
    // Share of the price range added above and below it.
    double paddingRatio = 0.08;
    // Whether the price pane's top line also shows change and change per cent.
    bool showChange = true;
};

// The day's minute chart of one stock: the price pane on top, the volume and RSI panes under it,
// and one cross line that the three panes share while the pointer is over the chart. The range is
// computed once per bundle; the pointer alone only moves the cross line.
class TZMinuteLineChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZMinuteLineChart)
public:
    explicit TZMinuteLineChart(const MinuteChartOptions& options = {}, QWidget* parent = nullptr);
    ~TZMinuteLineChart() override;

    // A new bundle (another stock, a reload, a live update): the range is computed anew, the
    // pointer state stays.
    void setParamInfo(MinuteChartParamInfo info);
    const MinuteChartParamInfo& paramInfo() const { return m_paramInfo; }
    const MinuteChartRange& range() const { return m_range; }
    // Minutes of day are read in this zone (the computer's own unless set).
    void setTimeZone(const QTimeZone& zone);

    bool isHover() const { return m_isHover; }
    double hoverX() const { return m_hoverX; }
    MinutePaneRects paneRects() const;
    // The text bands beside the plots, wide enough for the axis texts of this bundle in the
    // chart's font.
    MinuteBands bands() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MinuteChartOptions m_options;
    MinuteChartParamInfo m_paramInfo;
    MinuteChartRange m_range;
    QTimeZone m_zone = TZDataUtil::marketZone();
    double m_hoverX = 0;
    bool m_isHover = false;
};
