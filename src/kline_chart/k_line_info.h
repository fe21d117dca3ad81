#pragma once

#include <QString>
#include <QtGlobal>

// One K-line bar. The parsers and the live updates set the time, prices and volume; every
// indicator field is written by the indicator routines alone and holds 0 while undefined.
struct KLineInfo {
    qint64 time = 0;  // bar time, milliseconds since the epoch
    QString date;     // the same time as 14 digits yyyyMMddHHmmss
    double close = 0;
    double high = 0;
    double low = 0;
    double open = 0;
    qint64 volume = 0;
    double ma5 = 0;
    double ma10 = 0;
    double ma20 = 0;
    double ma30 = 0;
    double dif = 0;
    double dea = 0;
    double macd = 0;
    double bollUpper = 0;
    double bollMid = 0;
    double bollLower = 0;
    double rsi = 0;
    double k = 0;
    double d = 0;
    double j = 0;
};
