#pragma once

#include <optional>
#include <string_view>

#include <QDate>
#include <QString>
#include <QTimeZone>

// The time stamp of a quote as a local time. The feed writes "yyyyMMddHHmmss"; snapshots and some
// feeds write "yyyy-MM-dd HH:mm:ss" with or without ".fff". Both forms go through this one reader,
// so the charts and the market's clock agree on what a stamp means.
class QuoteStamp final {
public:
    QuoteStamp() = delete;

    // Milliseconds since the epoch of `text` read in `zone`; none when it is neither form or not
    // a real date and time (a date that does not exist, a clock time skipped by a zone change).
    static std::optional<qint64> toMillis(const QString& text, const QTimeZone& zone);
    // The same of a feed's stamp as it comes (ASCII), without a copy.
    static std::optional<qint64> toMillis(std::string_view text, const QTimeZone& zone);
    // The calendar date of `text`, read the same way.
    static std::optional<QDate> toDate(const QString& text);
};
