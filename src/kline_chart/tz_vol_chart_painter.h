#pragma once

#include <optional>

#include <QSizeF>
#include <QtGlobal>

#include "kline_chart/minute_info.h"
#include "kline_chart/minute_pane_input.h"

class QPainter;

// Paints the volume pane of the minute chart: one bar per minute in the rise or fall colour, the
// volume axis, and a top line with the volume and amount of the shown point.
class TZVolPainter final {
public:
    TZVolPainter(MinutePaneInput input, qint64 maxVol);

    void paint(QPainter& painter, QSizeF size);
    const std::optional<MinuteInfo>& selectedInfo() const { return m_selectedInfo; }
    // Where the plot began at the last paint: under the band that holds the top line.
    double plotTop() const { return m_plotTop; }

    // Whether point `index` rose: against the point before, the first against the previous close.
    static bool isRising(const MinuteChartParamInfo& info, qsizetype index);

private:
    MinutePaneInput m_input;
    qint64 m_maxVol = 100;
    std::optional<MinuteInfo> m_selectedInfo;
    double m_plotTop = 0;
};
