#pragma once

#include <optional>

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "kline_chart/minute_chart_geometry.h"
#include "kline_chart/minute_info.h"

// One item of a pane's top line: a small square in its own colour and a text.
struct MinuteLegendItem {
    QRgb colour = 0;
    QString text;
    bool operator==(const MinuteLegendItem&) const = default;
};

// The texts of the minute chart's panes, in the language in effect. The top lines write big
// numbers with limits of their own (100,000 already counts in 万), not with the shared formatter.
class MinuteChartTexts final {
public:
    MinuteChartTexts() = delete;

    static constexpr QRgb kPriceSquare = 0xFFB6D1FF;
    static constexpr QRgb kAverageSquare = 0xFFFFB535;
    static constexpr QRgb kChangeSquare = 0xFFD257FF;
    static constexpr QRgb kChangePercentSquare = 0xFFFF67B3;
    static constexpr QRgb kVolumeSquare = 0xFFFB5B51;
    static constexpr QRgb kAmountSquare = 0xFF00BD9A;

    // "[2024/01/05 09:31]" in `zone`.
    static QString dateText(qint64 time, const QTimeZone& zone);
    static QString volumeText(qint64 volume);
    static QString amountText(double amount);

    // The point a top line shows: the one under the cross line while hovering, else the last one.
    static std::optional<MinuteInfo> shownPoint(const QList<MinuteInfo>& points,
                                                const std::optional<MinuteInfo>& selected, bool isHover);

    // Price, average price and, with `showChange`, change and change per cent.
    static QList<MinuteLegendItem> priceItems(const MinuteInfo& point, int decimals, bool showChange);
    // Volume and amount (volume times average price).
    static QList<MinuteLegendItem> volumeItems(const MinuteInfo& point);
    // Each item of a top line as long as the longest text it takes over the bundle: the price
    // items at the range's top or bottom about `preClose`, the volume items at the largest volume
    // and average price. A pane lays out the band above its plot for them, so that the plot stands
    // still while the pointer moves from point to point.
    static QList<MinuteLegendItem> longestPriceItems(const MinutePriceRange& range, double preClose, int decimals,
                                                     bool showChange);
    static QList<MinuteLegendItem> longestVolumeItems(qint64 maxVol, double maxAverage);
    static QString rsiLine(const MinuteInfo& point, const QTimeZone& zone);
    // The RSI line without its date, for a pane too narrow for the whole line.
    static QString rsiValue(const MinuteInfo& point);

    // The price axis, top to bottom: the range's top, middle and bottom.
    static QStringList priceAxis(const MinutePriceRange& range, int decimals);
    // The per-cent axis, top to bottom.
    static QStringList percentAxis(double maxPercent);
    // The volume axis, top to bottom.
    static QStringList volumeAxis(qint64 maxVol);
};
