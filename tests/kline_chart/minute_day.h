#pragma once

#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTime>
#include <QTimeZone>

#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/tz_chart_data_util.h"

// A minute point at a clock time of 5 January 2024 (plus `days`) in `zone`.
inline MinuteInfo minutePoint(const QTimeZone& zone, QTime clock, double price, double average = 0, qint64 volume = 0,
                              int days = 0)
{
    MinuteInfo point;
    const QDateTime at(QDate(2024, 1, 5).addDays(days), clock, zone);
    point.time = at.toMSecsSinceEpoch();
    point.date = at.toString(QStringLiteral("yyyyMMddHHmmss"));
    point.price = price;
    point.averagePrice = average;
    point.volume = volume;
    return point;
}

// A bundle with the session table of `tradingTime` and the given points.
inline MinuteChartParamInfo minuteBundle(const QString& tradingTime, QList<MinuteInfo> points,
                                         std::optional<double> preClose = 10.0)
{
    MinuteChartParamInfo info;
    info.tradingTime = tradingTime;
    const SessionTable table = TZDataUtil::buildSessionTable(tradingTime);
    info.map = table.map;
    info.total = table.total;
    info.list = std::move(points);
    info.preClose = preClose;
    return info;
}

// A whole trading day as the quote server sends it: one point per minute of every session,
// the price a seeded random walk from `preClose`, the average the running volume-weighted price.
// A session after midnight falls on the next day.
inline MinuteChartParamInfo randomDay(const QString& tradingTime, double preClose, quint32 seed, const QTimeZone& zone,
                                      int decimals = 3)
{
    QRandomGenerator random(seed);
    QList<MinuteInfo> points;
    double price = preClose;
    double turnover = 0;
    qint64 quantity = 0;
    int day = 0;
    int lastMinute = -1;
    const double tick = decimals >= 3 ? 0.001 : 0.01;
    const QStringList sessions = tradingTime.split(u'|');
    const int open = *TZDataUtil::getTimeMinuteCount(sessions.constFirst().section(u'-', 0, 0));
    const int close = *TZDataUtil::getTimeMinuteCount(sessions.constLast().section(u'-', 1, 1));
    for (const QString& session : sessions) {
        const int start = *TZDataUtil::getTimeMinuteCount(session.section(u'-', 0, 0));
        const int end = *TZDataUtil::getTimeMinuteCount(session.section(u'-', 1, 1));
        for (int minute = start; minute <= end; ++minute) {
            if (minute < lastMinute)
                ++day;
            lastMinute = minute;
            const double step = (random.generateDouble() - 0.495) * preClose * 0.003;
            price = std::max(tick, std::round((price + step) / tick) * tick);
            // Busy at the open and the close of the day.
            const qint64 volume = qint64(random.bounded(2000, 40000)) * (minute == open || minute == close ? 6 : 1);
            quantity += volume;
            turnover += double(volume) * price;
            MinuteInfo point = minutePoint(zone, QTime(minute / 60, minute % 60), price, turnover / double(quantity),
                                           volume, day);
            point.change = price - preClose;
            point.changePercent = std::round(point.change / preClose * 10000) / 100;
            points.append(point);
        }
    }
    TZDataUtil::calcMinuteRSI(points);
    MinuteChartParamInfo info = minuteBundle(tradingTime, points, preClose);
    info.decimals = decimals;
    return info;
}
