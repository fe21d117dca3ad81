#pragma once

#include "pages/trade/trade_new/buy_form_logic.h"
#include "pages/trade/trade_new/trade_new_buy_state.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"

// The trade screen's buy form, limit orders: buying power and margin at the typed price,
// recomputed on every edit, book tap, stepper and quick button.
class TradeNewBuyLogic final : public BuyFormLogic<TradeNewFormLogic, TradeNewBuyState> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewBuyLogic)
public:
    explicit TradeNewBuyLogic(QObject* parent = nullptr);
    ~TradeNewBuyLogic() override;

    const TradeNewFormState& tradeForm() const override { return m_state; }

protected:
    TradeNewFormState& mutableTradeForm() override { return m_state; }
    void afterPriceChange() override;
    void afterNumberChange() override;

private:
    // The buying power at the price now in the field, then the margin.
    void calculateCanBuyCount();
};
