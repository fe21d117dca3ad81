#pragma once

#include "common/base_logic.h"
#include "pages/trade/trade_new/trade_new_state.h"

// The controller of the trade screen's order panel: which of the buy and sell forms shows. The
// trade screen asks it where a chosen stock goes.
class TradeNewLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewLogic)
public:
    static constexpr int kBuy = 0;
    static constexpr int kSell = 1;

    explicit TradeNewLogic(QObject* parent = nullptr);
    ~TradeNewLogic() override;

    const TradeNewState& state() const { return m_state; }

    void switchSeg(int index);

private:
    TradeNewState m_state;
};
