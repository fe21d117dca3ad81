#pragma once

#include "common/base_logic.h"
#include "pages/market/market_state.h"

// The controller of the market lists.
class MarketLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketLogic)
public:
    explicit MarketLogic(QObject* parent = nullptr);

    const MarketState& state() const { return m_state; }

private:
    MarketState m_state;
};
