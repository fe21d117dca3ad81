#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "kline_chart/k_line_chart_colors.h"
#include "kline_chart/k_line_info.h"

class QPainter;

// The box over the candle pane while the pointer is over the chart: open, close, high and low of
// the bar under the cross line, and its change and change percent against the previous close,
// each value coloured by its direction. Without a bar it is an empty box.
class CandleInfoView final {
public:
    struct Row {
        QString label;  // translated, with its full-width colon
        QString value;
        QColor color;
    };

    // The box's size when its rows fit; a longer row (a change of many digits, a longer
    // translation) widens it.
    static constexpr QSizeF kSize{112, 134};

    CandleInfoView(std::optional<KLineInfo> info, int decimals, double preClose, const KLineChartColors& colors);

    // A price against the previous close; the flat colour when there is no previous close.
    QColor getColor(double value) const;
    QString getRiseNum() const;
    QString getRisePercent() const;
    QColor getRiseNumColor() const;
    // The six rows, top to bottom; none without a bar.
    QList<Row> rows() const;
    // The size the rows need, at least kSize.
    QSizeF size() const;

    void paint(QPainter& painter, QPointF topLeft) const;

private:
    std::optional<KLineInfo> m_info;
    int m_decimals;
    double m_preClose;
    KLineChartColors m_colors;
};
