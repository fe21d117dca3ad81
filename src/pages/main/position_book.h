#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>

#include "common/rate.h"
#include "kline_chart/quote_day_rule.h"
#include "pages/main/position_pnl.h"
#include "services/bean/trade_record_models.h"

// The open positions of the session by innerCode, in the order of the position reply; the first
// position of a code wins. Quotes update the figures in place.
class PositionBook final {
public:
    // Replaces every position with those of a new reply, then computes the figures of each at its
    // own current price (a price of 0 keeps the reply's figures until a quote comes).
    void load(const QList<StockPositionInfo>& reply, const RateTable& rates);
    void clear();

    // Applies one quote stamped `time` (none when its stamp does not read): true when it moved a
    // held position's price (at three decimals), so the totals and the lists need a new look. A
    // quote of another trading day than the clock's, or older than the position's last, moves
    // nothing (QuoteDayRule).
    bool applyQuote(const QString& innerCode, double lastPrice, const RateTable& rates,
                    std::optional<qint64> time = std::nullopt);

    // The HKD sums of the totals, the same as PositionPnl::sums(positions()) to the last bit.
    PositionPnl::Sums sums() const { return m_running.empty() ? PositionPnl::Sums() : m_running.back(); }

    // Single selection: clears the first position found selected and selects `innerCode`; false
    // when no position has that code (the old selection is cleared all the same).
    bool select(const QString& innerCode);

    const QList<StockPositionInfo>& positions() const { return m_positions; }
    const StockPositionInfo* find(const QString& innerCode) const;
    bool contains(const QString& innerCode) const { return m_index.contains(innerCode); }
    bool isEmpty() const { return m_positions.isEmpty(); }
    qsizetype size() const { return m_positions.size(); }

private:
    // The totals must add in map order, so a moved price cannot just adjust them by its change.
    // The running sums after each position are kept instead: a move of position j adds again
    // from j on, half the positions on average, over small rows rather than the large records.
    struct TotalsRow {
        double hkdYk = 0;
        double hkdValue = 0;
        double marginRate = 0;
        bool board = false;
    };
    static TotalsRow rowOf(const StockPositionInfo& p);
    void addFrom(size_t first);

    QList<StockPositionInfo> m_positions;
    std::vector<TotalsRow> m_rows;
    std::vector<PositionPnl::Sums> m_running;  // sums over positions 0..k
    QHash<QString, qsizetype> m_index;
    // The stamp of the quote each position took last.
    std::vector<std::optional<qint64>> m_taken;
    QuoteDayRule m_days;
};
