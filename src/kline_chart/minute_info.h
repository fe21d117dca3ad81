#pragma once

#include <QString>
#include <QtGlobal>

// One point of the minute chart, stamped with the end of its minute.
struct MinuteInfo {
    qint64 time = 0;  // milliseconds since the epoch
    QString date;     // yyyyMMddHHmmss
    double price = 0;
    qint64 volume = 0;
    double averagePrice = 0;
    double changePercent = 0;  // against the previous close, in per cent
    double change = 0;         // price minus the previous close
    double rsi = 0;
};
