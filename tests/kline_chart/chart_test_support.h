#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// Milliseconds of a local clock time on 5 January 2024 (plus `days`) in `zone`.
inline qint64 localMs(const QTimeZone& zone, QTime clock, int days = 0)
{
    return QDateTime(QDate(2024, 1, 5).addDays(days), clock, zone).toMSecsSinceEpoch();
}
