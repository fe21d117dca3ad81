#pragma once

#include "common/base_logic.h"
#include "pages/trade/trade_state.h"

// The controller of the trade screen.
class TradeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeLogic)
public:
    explicit TradeLogic(QObject* parent = nullptr);

    const TradeState& state() const { return m_state; }

private:
    TradeState m_state;
};
