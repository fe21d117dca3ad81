#pragma once

#include <optional>

#include <QSizeF>
#include <QStringList>

#include "kline_chart/k_line_pane_geometry.h"
#include "kline_chart/k_line_pane_input.h"

class QPainter;

// The volume pane under the candles: a 20 px band for the volume text, then the plot with one
// bar per shown bar, scaled to the largest shown volume. Base layer: border, grid, axis texts and
// bars; live layer: the vertical cross line and the volume text. Without bars it draws nothing.
class TZKLineVolPainter final {
public:
    TZKLineVolPainter(const KLinePaneInput& input, QSizeF size, double rightBand = KLinePaneGeometry::kRightBand);

    bool drawsAnything() const;
    const KLineWindow& window() const { return m_window; }
    double maxVol() const { return m_maxVol; }
    std::optional<qsizetype> selectedIndex() const;
    // The largest volume and "0", top to bottom; none when the pane draws nothing.
    QStringList axisTexts() const;

    void paint(QPainter& painter) const;
    void paintBase(QPainter& painter) const;
    void paintLive(QPainter& painter) const;

private:
    void drawRightText(QPainter& painter) const;
    void drawVolChart(QPainter& painter) const;
    void drawCrossLine(QPainter& painter, qsizetype slot) const;
    void drawTopText(QPainter& painter) const;

    KLinePaneInput m_input;
    QSizeF m_size;
    double m_plotWidth;
    double m_plotHeight;
    KLineWindow m_window;
    double m_maxVol = 100;
};
