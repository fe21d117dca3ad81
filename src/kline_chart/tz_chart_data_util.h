#pragma once

#include <optional>

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "kline_chart/k_line_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/session_table.h"

// The chart engine's pure routines: quote-text parsers, trading sessions, indicators and the
// bar time of a live quote. Times are milliseconds since the epoch; minutes of day are read in
// the given zone (the pages pass the computer's own). Nothing here keeps state: the session table
// of the latest load is kept by its caller and passed back in.
class TZDataUtil final {
public:
    TZDataUtil() = delete;

    // Division and remainder rounded toward minus infinity: a time before a bucket's start
    // belongs to the bucket before, not to the one after.
    static constexpr qint64 floorDiv(qint64 a, qint64 b)
    {
        const qint64 q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }
    static constexpr qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

    // Candle colour of bar `index` (a valid index of `list`): by open against close, and when
    // they are equal by close against the previous bar's close (0 for the first bar).
    static QRgb getKLineUpDownColor(qsizetype index, const QList<KLineInfo>& list);

    // Quote texts.
    // One K-line record "close|high|price|low|open|volume|yyyyMMddHHmmss"; none when unreadable.
    static std::optional<KLineInfo> parseKLineStr(const QString& text, const QTimeZone& zone);
    // The records of a K-line reply, newest first as the server sends them, as bars oldest first.
    // An unreadable record is skipped and the skips are logged in one line.
    static QList<KLineInfo> parseKLineList(const QStringList& newestFirst, const QTimeZone& zone);
    // The minute text of the day: records joined by "+", the first one carrying the previous
    // close. Only `list` and `preClose` are set; unreadable records are skipped and logged.
    static MinuteChartParamInfo parseMinuteStr(const QString& text, const QTimeZone& zone);

    // Trading sessions: "HH:mm-HH:mm" joined by "|", both ends inside the session.
    // The text as it came when every session is well formed; otherwise "" (no chart, as while
    // no text has come) and the reason is logged. Every routine below reads an ill-formed text
    // as holding no session.
    static QString validTradingTime(const QString& text);
    // hours * 60 + minutes of an "HH:mm" text.
    static std::optional<int> getTimeMinuteCount(const QString& text);
    static int getMinuteCountByMilliseconds(qint64 time, const QTimeZone& zone);
    // True when no session holds the minute of day of `time`.
    static bool isTimeOut(const QString& tradingTime, qint64 time, const QTimeZone& zone);
    // The broker's clock, Hong Kong time: every time the servers write (quote and chart stamps,
    // trading hours) is read in it, whatever the computer's own zone.
    static const QTimeZone& marketZone();
    // The session text that holds `time` (the last one when several do), or "".
    static QString getChangci(const QString& tradingTime, qint64 time, const QTimeZone& zone);
    static SessionTable buildSessionTable(const QString& tradingTime);

    // Indicators, computed in place over the whole list (oldest first) on every call.
    // `calculate` runs the moving averages, Bollinger bands, MACD, RSI and KDJ in that order.
    static void calculate(QList<KLineInfo>& list);
    static void calcMA(QList<KLineInfo>& list);
    static void calcBOLL(QList<KLineInfo>& list);  // reads the ma20 that calcMA wrote
    static void calcMACD(QList<KLineInfo>& list);
    static void calcRSI(QList<KLineInfo>& list);
    static void calcKDJ(QList<KLineInfo>& list);
    static void calcMinuteRSI(QList<MinuteInfo>& list);

    // Bar time of a quote time: the end of its period bucket, counted from the start of its
    // session and moved back into the sessions. Period keys are the stock chart tabs: 1, 2, 3,
    // 4, 5 for 1, 5, 10, 30 and 60 minutes, 6 daily (time unchanged); others count as 1 minute.
    static int bucketMinutes(int periodKey);
    // 0 for a time before the first session.
    static qint64 calTime(const QString& tradingTime, qint64 time, int periodKey, int stockType,
                          const QTimeZone& zone);
    // One-hour bars of a Hong Kong stock, counted in the slots of `map`; none when the minute of
    // day of `time` has no slot.
    static std::optional<qint64> calTime2(const QString& tradingTime, qint64 time, int periodKey,
                                          const SessionMap& map, const QTimeZone& zone);
    // One-hour bars of a United States stock (sessions may cross midnight); none as for calTime2.
    static std::optional<qint64> calTime3(qint64 time, int periodKey, const SessionMap& map,
                                          const QTimeZone& zone);
    // Minutes elapsed in the session that holds `time`, cut at the session's length when the
    // bucket would run past its end; 0 when no session holds it.
    static int getStartTime(const QString& tradingTime, qint64 time, int bucket, int stockType,
                            const QTimeZone& zone);
    // `time` unchanged inside a session, else moved back to the end of the latest session that
    // ended before it (keeping its seconds), or 0 before the first session.
    static qint64 getJiaoYi(const QString& tradingTime, qint64 time, const QTimeZone& zone);
    // The minute of day whose slot is `slot`.
    static std::optional<int> getKey(const SessionMap& map, int slot);
};
