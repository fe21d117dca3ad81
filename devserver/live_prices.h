#pragma once

#include <functional>
#include <optional>
#include <random>

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "hq_msg.pb.h"
#include "seed_quotes.h"

// The devserver's live prices: one price history per instrument. Its trading day so far is a
// seeded random walk over the minutes of its market's sessions, on the stock's price steps and
// within ±10 % of its previous close, that ends at the universe's last price; the quote feed moves
// it on from there. The snapshots, the book, the minute series, the K-lines, the index bar, the
// positions, the assets and the trading server's fills all read it, so every channel shows the
// same price at the same moment, stamped in the market's sessions and never in the future.
class LivePrices final {
public:
    // One bar of a chart.
    struct Bar {
        QDateTime time;
        double open = 0;
        double high = 0;
        double low = 0;
        double close = 0;
        qint64 volume = 0;
    };

    LivePrices(const SeedQuotes::Universe& universe, quint32 seed);

    // Starts every walk again from the universe, with a new seed.
    void reset(quint32 seed);
    // Prices the instruments of another universe from now on (a run that settles its size late).
    void setUniverse(const SeedQuotes::Universe& universe);
    // The clock the market reads (the wall clock unless a test sets one). Every time of the
    // devserver comes from it: quotes, fills, algorithmic slices, order and money records. Moving
    // it keeps what was published: forward, each walk rolls over to the new day from its own
    // close; back before a walk's latest minute, that walk starts its day again.
    void setClock(std::function<QDateTime()> clock);
    // A clock that starts at `at` and runs on as the wall clock does.
    void runFrom(const QDateTime& at);
    // The market's time now, on the broker's clock (Hong Kong time).
    QDateTime now() const;
    // The start of a market clock as a person names it: "HH:mm" is that minute of the last weekday
    // up to `wall` (the day of `wall` itself on a weekday), "yyyy-MM-dd HH:mm" that very minute.
    // Null for any other text.
    static QDateTime marketClockAt(const QString& text, const QDateTime& wall);

    // The universe record of `innerCode` (empty when it has none).
    QJsonObject stock(const QString& innerCode) const { return m_universe->byCode.value(innerCode); }
    // The current last price (0 for a code the universe lacks).
    double lastPrice(const QString& innerCode) const;
    // `stock` with its live last price and the change against its previous close, and the day so
    // far ("dayOpen" ... "dayTurnover").
    QJsonObject priced(const QJsonObject& stock) const;
    // Whether the market of `innerCode` is in a session now; the quote feed moves it only then.
    bool isTrading(const QString& innerCode) const;
    // Whether it was in a session at `at`.
    bool isTrading(const QString& innerCode, const QDateTime& at) const;
    // When `innerCode` last traded by now: the stamp of its quotes and snapshots (null for a code
    // the universe lacks).
    QDateTime marketTime(const QString& innerCode) const;

    // Starts the walk of `innerCode` again from `price` as the day's open and previous close, so
    // a test can give a stock the price its fixture assumes. False when the universe has no such
    // instrument.
    bool setPrice(const QString& innerCode, double price);

    // Moves the walk of `innerCode` one step, or to `price` as it is given (what a test publishes),
    // and gives the full quote of the feed, stamped at the market's time; an empty quote (no
    // ContractNo1) when the universe has no such instrument.
    HqMsg::YsHqInfo nextQuote(const QString& innerCode, std::optional<double> price = std::nullopt);

    // The minute series of the trading day up to now, as the minute chart reads it ("" for a code
    // the universe lacks).
    QString minuteSeries(const QString& innerCode) const;
    // Bars newest first, the newest ending at the last price; klineType 1, 5, 10, 30, 60 minutes,
    // 24 day, 168 week, 720 month.
    QJsonArray kLines(const QString& innerCode, int klineType, int limit) const;

private:
    // A minute of a trading day: the price it opened at (where the one before closed), the range
    // of the trades in it, and its close.
    struct Minute {
        QDateTime time;
        double open = 0;
        double high = 0;
        double low = 0;
        double price = 0;  // its close
        qint64 volume = 0;
        double turnover = 0;

        // A minute that stands at `price`, no trade in it.
        static Minute standing(const QDateTime& time, double price) { return {time, price, price, price, price, 0, 0}; }
    };
    struct Walk {
        QString code;
        int type = 3;
        bool isIndex = false;
        QString exchangeId;
        QString currency;
        QDate day;
        double preClose = 0;
        double last = 0;
        double open = 0;
        double high = 0;
        double low = 0;
        qint64 volume = 0;
        double turnover = 0;
        double minuteVolume = 100;  // what a minute of its days trades on average
        QList<Minute> minutes;  // the trading day's minutes so far, oldest first
        // What the charts published of the days before stays: the days the walk has traded
        // through, oldest first, and before them a seeded history that ends at the previous close
        // of the walk's first day and draws on that day alone.
        struct PastDay {
            Bar bar;                // stamped at the day's start
            QList<Minute> minutes;  // empty for a day the clock passed over: it stood at its close
        };
        QList<PastDay> past;
        QDate firstDay;
        double firstPreClose = 0;
    };
    // The walk of `innerCode` brought up to now; nullptr when the universe has no such instrument.
    Walk* walkOf(const QString& innerCode) const;
    void startDay(Walk& walk) const;
    void catchUp(Walk& walk) const;
    // The day bar of the walk's trading day so far.
    static Bar dayBar(const Walk& walk);
    // Closes the walk's day and the weekdays up to `day` that the clock passed over.
    void closeDays(Walk& walk, QDate day) const;
    double onStep(const Walk& walk, double price) const;
    double limitUp(const Walk& walk) const;
    double limitDown(const Walk& walk) const;

    const SeedQuotes::Universe* m_universe;
    std::function<QDateTime()> m_clock;
    mutable QHash<QString, Walk> m_walks;
    std::mt19937 m_random;
};
