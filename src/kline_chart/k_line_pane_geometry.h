#pragma once

#include <optional>

#include <QList>

#include "kline_chart/k_line_info.h"
#include "kline_chart/tz_k_line_vol_type.h"

// The bars the K-line panes show: `count` of them from index `first` on, the oldest at the left.
struct KLineWindow {
    qsizetype first = 0;
    qsizetype count = 0;
    double slotWidth = 10;
};

// The values of a pane's plot, bottom to top. Only a range with finite ends and max above min
// can place a value; a pane without such a range draws nothing.
struct KLineValueRange {
    double min = 0;
    double max = 0;
    bool usable() const;
};

// Where things lie in the K-line panes, shared by the candle, volume and index panes: the plot
// runs from x = 10 to w - band (the right band holds the axis texts: 60 px, or wider when the
// widest of them needs it), one bar slot is 10 x scale wide, and the scroll offset counts whole
// slots back from the newest bar.
class KLinePaneGeometry final {
public:
    KLinePaneGeometry() = delete;

    static constexpr double kLeft = 10;
    static constexpr double kRightBand = 60;
    static constexpr double kTextBand = 20;
    // The lower panes never put their cross line past this slot.
    static constexpr qsizetype kLowerSlotLimit = 780;

    // The axis texts start 5 px right of the plot and keep 5 px from the pane's right edge.
    static constexpr double kAxisTextGap = 5;

    static double plotWidth(double paneWidth, double rightBand = kRightBand);
    // The right band that holds an axis text `widestText` px wide: at least kRightBand.
    static double rightBand(double widestText);
    static double slotWidth(double scale);
    // The bars shown for `n` bars in a plot `plotWidth` wide at `scale`, scrolled by `scrollX` px.
    static KLineWindow window(qsizetype n, double plotWidth, double scale, double scrollX);
    // The whole slots that `scrollX` pixels make at `scale`, before any clamping.
    static qsizetype barOffset(double scrollX, double scale);
    static double slotCentre(qsizetype slot, double slotWidth);
    // The slot of the cross line for a pointer at `hoverX`: one slot left of the slot under it.
    // Candle pane: kept within the shown bars. None when no bar is shown.
    static std::optional<qsizetype> candleCrossSlot(double hoverX, const KLineWindow& window);
    // Volume and index panes: x clamped to the plot first, the slot kept within 0, 780 and n - 1.
    static std::optional<qsizetype> lowerCrossSlot(double hoverX, double plotWidth, const KLineWindow& window,
                                                   qsizetype n);
    // y of `value` in a plot `plotHeight` high, 0 at the top; the range must be usable.
    static double valueToY(double value, const KLineValueRange& range, double plotHeight);

    // The candle pane's range over the shown bars: highs, lows and the four averages (values of 0
    // or less never lower the minimum), a flat range widened by 1 % either way, then padded by
    // `paddingRatio` of its height. None when no shown bar has a price above 0 or the range is not
    // usable.
    static std::optional<KLineValueRange> candleRange(const QList<KLineInfo>& bars, const KLineWindow& window,
                                                      double paddingRatio);
    // The largest shown volume, 100 when it is 0.
    static double volumeMax(const QList<KLineInfo>& bars, const KLineWindow& window);
    // The index pane's range for `type` over the shown bars; none when it is flat or unusable.
    static std::optional<KLineValueRange> indexRange(const QList<KLineInfo>& bars, const KLineWindow& window,
                                                     TZKLineVolType type);
};
