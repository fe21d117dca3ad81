#pragma once

#include <optional>

#include <QSizeF>
#include <QString>
#include <QStringList>

#include "kline_chart/k_line_pane_geometry.h"
#include "kline_chart/k_line_pane_input.h"
#include "kline_chart/tz_k_line_vol_type.h"

class QPainter;

// The index pane at the bottom of the K-line chart: one indicator (MACD, KDJ, BOLL with candles,
// or RSI) over the shown bars, between a 20 px band for its values and a 20 px band for the dates
// of the first and last shown bars. Base layer: dates, border, grid, the indicator and its range;
// live layer: the cross line with its date tag and the values at the top. Without bars, or with a
// flat range (all values equal), it draws nothing.
class TZKLineIndexPainter final {
public:
    TZKLineIndexPainter(const KLinePaneInput& input, int chartType, TZKLineVolType volType, QSizeF size,
                        double rightBand = KLinePaneGeometry::kRightBand);
    // The range's top and bottom, top to bottom; none when the pane draws nothing.
    QStringList axisTexts() const;

    bool drawsAnything() const { return m_range.has_value(); }
    const KLineWindow& window() const { return m_window; }
    const std::optional<KLineValueRange>& range() const { return m_range; }
    std::optional<qsizetype> selectedIndex() const;
    // The bar's time as the pane writes it: date and time, or the date alone on the daily chart.
    QString dateText(const KLineInfo& bar) const;
    // The three values at the top, label, value with 2 decimals and two spaces each.
    static QStringList topTexts(const KLineInfo& bar, TZKLineVolType type);

    void paint(QPainter& painter) const;
    void paintBase(QPainter& painter) const;
    void paintLive(QPainter& painter) const;

private:
    double y(double value) const;
    void drawDate(QPainter& painter) const;
    void drawMACDChart(QPainter& painter) const;
    void drawKDJChart(QPainter& painter) const;
    void drawCandleLineChart(QPainter& painter) const;
    void drawRSIChart(QPainter& painter) const;
    // Lines through every shown bar, values of 0 included; one path per line.
    template<typename... Value>
    void drawLines(QPainter& painter, const QRgb (&colors)[sizeof...(Value)], Value... value) const;
    void drawLeftText(QPainter& painter) const;
    void drawCrossLine(QPainter& painter, qsizetype slot) const;
    void drawTopText(QPainter& painter) const;

    KLinePaneInput m_input;
    int m_chartType;
    TZKLineVolType m_volType;
    QSizeF m_size;
    double m_plotWidth;
    double m_plotHeight;
    KLineWindow m_window;
    std::optional<KLineValueRange> m_range;
};
