#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "common/rate.h"
#include "services/bean/trade_record_models.h"

// The open positions of the session by innerCode, in the order of the position reply; the first
// position of a code wins. Quotes update the figures in place.
class PositionBook final {
public:
    // Replaces every position with those of a new reply, then computes the figures of each at its
    // own current price (a price of 0 keeps the reply's figures until a quote comes).
    void load(const QList<StockPositionInfo>& reply, const RateTable& rates);
    void clear();

    // Applies one quote: true when it moved a held position's price (at three decimals), so the
    // totals and the lists need a new look.
    bool applyQuote(const QString& innerCode, double lastPrice, const RateTable& rates);

    const QList<StockPositionInfo>& positions() const { return m_positions; }
    const StockPositionInfo* find(const QString& innerCode) const;
    bool contains(const QString& innerCode) const { return m_index.contains(innerCode); }
    bool isEmpty() const { return m_positions.isEmpty(); }
    qsizetype size() const { return m_positions.size(); }

private:
    QList<StockPositionInfo> m_positions;
    QHash<QString, qsizetype> m_index;
};
