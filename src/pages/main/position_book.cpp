/*
 * Keeps the positions in reply order, with a row, a running sum and a quote stamp for each at the
 * same index, and a hash from code to that index. load() fills them all; applyQuote() looks up one
 * index, reprices that position and renews the sums from there on. The indexes stay valid because
 * positions are only replaced or cleared together.
 */
#include "pages/main/position_book.h"


void PositionBook::load(const QList<StockPositionInfo>& reply, const RateTable& rates)
{
    clear();
    for (const StockPositionInfo& p : reply) {
        if (m_index.contains(p.innerCode))
            continue;
        m_index.insert(p.innerCode, m_positions.size());
        m_positions.append(p);
    }
    m_rows.reserve(m_positions.size());
    for (StockPositionInfo& p : m_positions) {
        if (p.currentPrice != 0)
            PositionPnl::applyPrice(p, p.currentPrice, rates);
        m_rows.push_back(rowOf(p));
    }
    m_running.resize(m_rows.size());
    m_taken.assign(m_rows.size(), std::nullopt);
    addFrom(0);
}

void PositionBook::clear()
{
    m_positions.clear();
    m_rows.clear();
    m_running.clear();
    m_index.clear();
    m_taken.clear();
}

bool PositionBook::applyQuote(const QString& innerCode, double lastPrice, const RateTable& rates,
                              std::optional<qint64> time)
{
    // Every quote of the feed passes here; one hash look-up keeps the stocks not held cheap.
    const auto it = m_index.constFind(innerCode);
    if (it == m_index.constEnd())
        return false;
    StockPositionInfo& p = m_positions[*it];
    const TradingDay::Market market = TradingDay::ofType(int(p.type)).value_or(TradingDay::Market::HongKong);
    if (!m_days.take(market, time, m_taken[static_cast<size_t>(*it)]))
        return false;
    const std::optional<double> price = PositionPnl::movedPrice(p, innerCode, lastPrice);
    if (!price)
        return false;
    p.currentPrice = *price;
    PositionPnl::applyPrice(p, *price, rates);
    // addFrom() reads the rows, not the positions, so the row must be renewed first or the totals
    // would keep the old price.
    m_rows[static_cast<size_t>(*it)] = rowOf(p);
    addFrom(static_cast<size_t>(*it));
    return true;
}

// Entries before `first` must already be right, as the sum starts from the one just before it.
// With hkdYk of 10, 20 and 30 the running stockYk is 10, 30, 60; if the second becomes 25, it
// starts from 10 and writes 35 and 65.
void PositionBook::addFrom(size_t first)
{
    PositionPnl::Sums s = first == 0 ? PositionPnl::Sums() : m_running[first - 1];
    for (size_t k = first; k < m_rows.size(); ++k) {
        const TotalsRow& r = m_rows[k];
        s.stockYk += r.hkdYk;
        s.marketValue += r.hkdValue;
        if (r.board)
            s.boardValue += r.hkdValue;
        s.wcCash += PositionPnl::marginOf(r.hkdValue, r.marginRate);
        m_running[k] = s;
    }
}

PositionBook::TotalsRow PositionBook::rowOf(const StockPositionInfo& p)
{
    return {p.hkdYk, p.hkdValue, p.marginRate, p.stockType == 4 || p.stockType == 5};
}

const StockPositionInfo* PositionBook::find(const QString& innerCode) const
{
    // The pointer leads into m_positions, so it must not be kept across load() or clear().
    const auto it = m_index.constFind(innerCode);
    return it == m_index.constEnd() ? nullptr : &m_positions[*it];
}

bool PositionBook::select(const QString& innerCode)
{
    for (StockPositionInfo& position : m_positions) {
        if (position.selected) {
            position.selected = false;
            break;
        }
    }
    const auto at = m_index.constFind(innerCode);
    if (at == m_index.cend())
        return false;
    m_positions[*at].selected = true;
    return true;
}
