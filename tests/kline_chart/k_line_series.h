#pragma once

#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QList>

#include "kline_chart/k_line_info.h"
#include "kline_chart/tz_chart_data_util.h"

// A day-bar series of `n` bars from a fixed walk around 10 (the same every run), with every
// indicator computed, oldest first.
inline QList<KLineInfo> walkSeries(qsizetype n)
{
    QList<KLineInfo> bars;
    bars.reserve(n);
    double close = 10;
    quint32 seed = 27;
    for (qsizetype i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double step = (static_cast<double>(seed >> 8) / double(1u << 24) - 0.5) * 0.4 + 0.05 * std::sin(i / 9.0);
        KLineInfo bar;
        bar.open = close;
        close = std::max(1.0, close + step);
        bar.close = close;
        // Prices in whole ticks of 0.001, as the quote server sends them.
        bar.close = std::round(bar.close * 1000) / 1000;
        close = bar.close;
        bar.high = std::round((std::max(bar.open, bar.close) + 0.05 + (seed % 7) * 0.02) * 1000) / 1000;
        bar.low = std::round((std::min(bar.open, bar.close) - 0.05 - (seed % 5) * 0.02) * 1000) / 1000;
        bar.volume = 200000 + static_cast<qint64>(seed % 900000);
        const QDateTime time(QDate(2024, 1, 2).addDays(i), QTime(16, 0));
        bar.time = time.toMSecsSinceEpoch();
        bar.date = time.toString(QStringLiteral("yyyyMMddHHmmss"));
        bars.append(bar);
    }
    TZDataUtil::calculate(bars);
    return bars;
}

// `n` bars whose prices and averages are all `price`.
inline QList<KLineInfo> flatSeries(qsizetype n, double price)
{
    QList<KLineInfo> bars;
    for (qsizetype i = 0; i < n; ++i) {
        KLineInfo bar;
        bar.open = bar.close = bar.high = bar.low = price;
        bar.volume = 1000;
        bar.time = QDateTime(QDate(2024, 1, 2).addDays(i), QTime(16, 0)).toMSecsSinceEpoch();
        bars.append(bar);
    }
    TZDataUtil::calculate(bars);
    return bars;
}
