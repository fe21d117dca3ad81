#pragma once

#include <random>

#include <QHash>
#include <QJsonObject>
#include <QString>

#include "hq_msg.pb.h"
#include "seed_quotes.h"

// The devserver's live prices: a seeded random walk per instrument, on the stock's price steps,
// starting from the universe's last price and bounded by ±10 % of its previous close. The quote
// publisher moves it; the snapshots, the index bar, the positions, the assets and the trading
// server's fills read it, so every channel shows the same price at the same moment.
class LivePrices final {
public:
    LivePrices(const SeedQuotes::Universe& universe, quint32 seed);

    // Starts every walk again from the universe, with a new seed.
    void reset(quint32 seed);

    // The universe record of `innerCode` (empty when it has none).
    QJsonObject stock(const QString& innerCode) const { return m_universe.byCode.value(innerCode); }
    // The current last price: the walk's once it moved, else the universe's.
    double lastPrice(const QString& innerCode) const;
    // `stock` with its live last price and the change against its previous close.
    QJsonObject priced(const QJsonObject& stock) const;

    // Starts the walk of `innerCode` again from `price` as the day's open and previous close, so
    // a test can give a stock the price its fixture assumes. False when the universe has no such
    // instrument.
    bool setPrice(const QString& innerCode, double price);

    // Moves the walk of `innerCode` one step and gives the full quote of the feed; an empty quote
    // (no ContractNo1) when the universe has no such instrument.
    HqMsg::YsHqInfo nextQuote(const QString& innerCode);

private:
    struct Walk {
        int type = 3;
        QString exchangeId;
        QString currency;
        double preClose = 0;
        double last = 0;
        double open = 0;
        double high = 0;
        double low = 0;
        qint64 volume = 0;
        double turnover = 0;
    };
    Walk* walkOf(const QString& innerCode);

    const SeedQuotes::Universe& m_universe;
    QHash<QString, Walk> m_walks;
    std::mt19937 m_random;
};
