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

// The three panes of the control, top to bottom.
struct MinutePaneRects {
    QRectF price;
    QRectF volume;
    QRectF rsi;
};

// The minute chart's layout and scale maths, shared by its three panes: the plot lies between a
// 70 px text band on the left and a 60 px one on the right, one slot per minute of the sessions.
class MinuteChartGeometry final {
public:
    MinuteChartGeometry() = delete;

    static constexpr double kLeftBand = 70;
    static constexpr double kRightBand = 60;
    // The text band above the volume and RSI plots, and under the RSI plot.
    static constexpr double kTextBand = 20;

    static MinuteChartRange range(const MinuteChartParamInfo& info, double paddingRatio);
    // The price pane takes what the two lower panes leave.
    static MinutePaneRects paneRects(QSizeF size, double volHeight, double rsiHeight);

    static double plotWidth(double paneWidth);
    static double slotWidth(double paneWidth, int total);
    // The slot of the point's minute of day; none when the sessions do not hold it.
    static std::optional<int> slotOf(const MinuteInfo& point, const SessionMap& map, const QTimeZone& zone);
    static double slotLeft(int slot, double slotWidth);
    static double slotCentre(int slot, double slotWidth);
    // The top of the plot is y = 0.
    static double valueToY(double value, double plotHeight, const MinutePriceRange& range);

    // The point that the cross line selects for a pointer at `hoverX`: the nearest point at or
    // before the slot left of the one under the pointer, else the first point. None without points.
    static std::optional<qsizetype> selectIndex(const MinuteChartParamInfo& info, double paneWidth,
                                                double hoverX, const QTimeZone& zone);

    // Offsets of the dashes of a grid line of this length, each dash 5 px long from its offset.
    static QList<double> dashOffsets(double length);
    // The start of the first session and the end of the last one, as written; "" where missing.
    static std::pair<QString, QString> sessionLabels(const QString& tradingTime);
};
