#pragma once

#include <optional>

#include <QSizeF>

#include "kline_chart/minute_info.h"
#include "kline_chart/minute_pane_input.h"

class QPainter;

// Paints the RSI pane of the minute chart: the 7-point RSI on a fixed 0 to 100 scale, the first
// and last session times under it and a top line with the shown point's value.
class TZRSIPainter final {
public:
    explicit TZRSIPainter(MinutePaneInput input);

    void paint(QPainter& painter, QSizeF size);
    const std::optional<MinuteInfo>& selectedInfo() const { return m_selectedInfo; }

    // The first points have no RSI yet (too few moves to smooth).
    static constexpr qsizetype kFirstDrawn = 7;

private:
    MinutePaneInput m_input;
    std::optional<MinuteInfo> m_selectedInfo;
};
