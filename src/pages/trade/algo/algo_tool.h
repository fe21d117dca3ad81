#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "services/bean/order_rule_models.h"

// The time and quantity rules of algorithmic orders (TWAP, VWAP, Trigger). Instants are plain local
// date-times of Hong Kong's clock, which the server reads a window in (MarketClock::hongKongNow);
// a window's times travel as texts "yyyy-MM-dd HH:mm". Nothing is kept between calls; the clock is
// an argument wherever the rules need the present time.
class AlgoTool final {
public:
    AlgoTool() = delete;

    static QString dateString(const QDateTime& instant);
    // The instant of a time text; an invalid QDateTime when the text is not in that form.
    static QDateTime parse(const QString& timeText);
    // "HH:mm" of a time text; the text as it is when it cannot be read.
    static QString formatTime(const QString& timeText);
    // Whole seconds of a - b, truncated toward zero.
    static qint64 getTimeSeconds(const QDateTime& a, const QDateTime& b);
    // a is not before b, to the whole second (09:29:59.5 counts as 09:30).
    static bool differenceTime(const QDateTime& a, const QDateTime& b);

    // The proposed window, start then end, for a stock of `stockType` (3 mainland, every other
    // type the Hong Kong rules) at the moment `now`.
    static QStringList onInitTimeArea(qint64 stockType, const QDateTime& now);

    // Seconds of continuous auction between start and end of a mainland window, the lunch break
    // 11:30 to 13:00 of the start's date taken out; negative when the end lies before the start.
    static qint64 continuousSeconds(const QDateTime& end, const QDateTime& start);
    // Whether that count is not zero. Note: end first.
    static bool canContinueOrder(const QDateTime& end, const QDateTime& start);

    // Whether one slice of the order stays within the server's limit: true when the order may be
    // confirmed. `limits` is absent until its reply came; absent or unreadable values take the
    // defaults. Note: end first.
    static bool getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& limits, const QString& endText,
                                    const QString& startText, qint64 stockType, qint64 quantity, int kind);

    // The slice limit and the seconds between slices of an algorithm kind.
    struct SliceRule {
        qint64 limit = 30000;
        qint64 interval = 20;
    };
    static SliceRule sliceRule(const std::optional<AlgoTimeInfo>& limits, int kind);
};
