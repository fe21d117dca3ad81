#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include "kline_chart/k_line_chart_colors.h"
#include "kline_chart/k_line_info.h"

// Hong Kong's clock (UTC+8, no daylight saving) and its two trading sessions.
inline const QTimeZone kHongKongZone{8 * 3600};
inline const QString kHongKongSessions = QStringLiteral("09:30-12:00|13:00-16:00");
// The dark theme's chart colours: background, text, cross and grid.
inline const KLineChartColors kDarkChartColors{QColor(0xFF292D32), QColor(0xFFC5CDD8), QColor(0xFFFFFFFF),
                                               QColor(0xFF2A2E34)};

// Milliseconds of a local clock time on 5 January 2024 (plus `days`) in `zone`.
inline qint64 localMs(const QTimeZone& zone, QTime clock, int days = 0)
{
    return QDateTime(QDate(2024, 1, 5).addDays(days), clock, zone).toMSecsSinceEpoch();
}

// A bar of these four prices, nothing else set.
inline KLineInfo priceBar(double open, double close, double high, double low)
{
    KLineInfo info;
    info.open = open;
    info.close = close;
    info.high = high;
    info.low = low;
    return info;
}
