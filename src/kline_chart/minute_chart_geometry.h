#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimeZone>

#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/session_table.h"

// The price range of the price pane: symmetric about the previous close, padded above and below.
struct MinutePriceRange {
    double maxValue = 0;
    double minValue = 0;
    // How far the points stray from the previous close in per cent, before the padding.
    double maxPercent = 0;
};

// What the minute chart computes once per bundle.
struct MinuteChartRange {
    // None without points or without a previous close to centre on (unset or 0): the price
    // pane then stays empty.
    std::optional<MinutePriceRange> price;
    // The largest volume of the points, 100 when all are 0; the top of the volume pane.
    qint64 maxVol = 100;
};

// The text bands beside the plots of the three panes: the price texts on the left, the per-cent
// and volume texts on the right. At least 70 and 60 px, wider when a text needs it.
struct MinuteBands {
    double left = 70;
    double right = 60;
    bool operator==(const MinuteBands&) const = default;
};

// The three panes of the control, top to bottom.
struct MinutePaneRects {
    QRectF price;
    QRectF volume;
    QRectF rsi;
};

// The minute chart's layout and scale maths, shared by its three panes: the plot lies between a
// text band on the left (70 px or wider) and one on the right (60 px or wider), one slot per
// minute of the sessions.
class MinuteChartGeometry final {
public:
    MinuteChartGeometry() = delete;

    // The text band above the volume and RSI plots, and under the RSI plot.
    static constexpr double kTextBand = 20;

    static MinuteChartRange range(const MinuteChartParamInfo& info, double paddingRatio);
    // The price pane takes what the two lower panes leave; in a low chart they give way to it
    // (ChartPaneHeights).
    static MinutePaneRects paneRects(QSizeF size, double volHeight, double rsiHeight);

    // The axis texts keep this far from the plot and from the pane's edge.
    static constexpr double kAxisTextGap = 5;

    // The bands that hold the price texts (left) and the per-cent and volume texts (right), each
    // `widest` px wide at most.
    static MinuteBands bands(double widestLeft, double widestRight);

    static double plotWidth(double paneWidth, const MinuteBands& bands = {});
    static double slotWidth(double paneWidth, int total, const MinuteBands& bands = {});
    // The slot of the point's minute of day; none when the sessions do not hold it.
    static std::optional<int> slotOf(const MinuteInfo& point, const SessionMap& map, const QTimeZone& zone);
    static double slotLeft(int slot, double slotWidth, const MinuteBands& bands = {});
    static double slotCentre(int slot, double slotWidth, const MinuteBands& bands = {});
    // The top of the plot is y = 0.
    static double valueToY(double value, double plotHeight, const MinutePriceRange& range);

    // The point that the cross line selects for a pointer at `hoverX`: the nearest point at or
    // before the slot left of the one under the pointer, else the first point. None without points.
    static std::optional<qsizetype> selectIndex(const MinuteChartParamInfo& info, double paneWidth,
                                                double hoverX, const QTimeZone& zone,
                                                const MinuteBands& bands = {});

    // Offsets of the dashes of a grid line of this length, each dash 5 px long from its offset.
    static QList<double> dashOffsets(double length);
    // The start of the first session and the end of the last one, as written; "" where missing.
    static std::pair<QString, QString> sessionLabels(const QString& tradingTime);
};
