#include "pages/main/position_book.h"

#include "pages/main/position_pnl.h"

void PositionBook::load(const QList<StockPositionInfo>& reply, const RateTable& rates)
{
    clear();
    for (const StockPositionInfo& p : reply) {
        if (m_index.contains(p.innerCode))
            continue;
        m_index.insert(p.innerCode, m_positions.size());
        m_positions.append(p);
    }
    for (StockPositionInfo& p : m_positions) {
        if (p.currentPrice != 0)
            PositionPnl::applyPrice(p, p.currentPrice, rates);
    }
}

void PositionBook::clear()
{
    m_positions.clear();
    m_index.clear();
}

bool PositionBook::applyQuote(const QString& innerCode, double lastPrice, const RateTable& rates)
{
    // Every quote of the feed passes here; one hash look-up keeps the stocks not held cheap.
    const auto it = m_index.constFind(innerCode);
    if (it == m_index.constEnd())
        return false;
    StockPositionInfo& p = m_positions[*it];
    const std::optional<double> price = PositionPnl::movedPrice(p, innerCode, lastPrice);
    if (!price)
        return false;
    p.currentPrice = *price;
    PositionPnl::applyPrice(p, *price, rates);
    return true;
}

const StockPositionInfo* PositionBook::find(const QString& innerCode) const
{
    const auto it = m_index.constFind(innerCode);
    return it == m_index.constEnd() ? nullptr : &m_positions[*it];
}
