#pragma once

#include <optional>

#include <QSizeF>
#include <QStringList>

#include "kline_chart/k_line_pane_geometry.h"
#include "kline_chart/k_line_pane_input.h"

class QPainter;

// The candle pane of the K-line chart: border and dashed grid, a candle per shown bar, the MA5,
// MA10 and MA30 lines and the price texts (the base layer), then the cross line with its price
// tag and the line of averages at the top (the live layer, redrawn as the pointer moves).
// A pane without bars or without a usable price range draws nothing.
class TZKLinePainter final {
public:
    // `rightBand`: the width of the axis band right of the plot, the same in the three panes.
    TZKLinePainter(const KLinePaneInput& input, int decimals, double paddingRatio, QSizeF size,
                   double rightBand = KLinePaneGeometry::kRightBand);

    // False when the pane draws nothing.
    bool drawsAnything() const { return m_range.has_value(); }
    const KLineWindow& window() const { return m_window; }
    const std::optional<KLineValueRange>& range() const { return m_range; }
    // The index in the bars of the bar under the cross line, while the chart is hovered.
    std::optional<qsizetype> selectedIndex() const;
    double y(double price) const;
    // The price texts of the axis band, top to bottom; none when the pane draws nothing.
    QStringList axisTexts() const;

    void paint(QPainter& painter) const;
    void paintBase(QPainter& painter) const;
    void paintLive(QPainter& painter) const;

private:
    void drawBorder(QPainter& painter) const;
    void drawDashLine(QPainter& painter) const;
    void drawCandleLineChart(QPainter& painter) const;
    void drawMALine(QPainter& painter) const;
    void drawRightText(QPainter& painter) const;
    void drawCrossLine(QPainter& painter, qsizetype slot) const;
    void drawTopText(QPainter& painter) const;

    KLinePaneInput m_input;
    int m_decimals;
    QSizeF m_size;
    double m_plotWidth;
    KLineWindow m_window;
    std::optional<KLineValueRange> m_range;
};
