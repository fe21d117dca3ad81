#pragma once

#include "pages/trade/trade_new/trade_new_buy_state.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"

// The trade screen's buy form, limit orders: buying power and margin at the typed price,
// recomputed on every edit, book tap, stepper and quick button.
class TradeNewBuyLogic final : public TradeNewFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewBuyLogic)
public:
    explicit TradeNewBuyLogic(QObject* parent = nullptr);
    ~TradeNewBuyLogic() override;

    const TradeNewBuyState& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    const TradeNewFormState& tradeForm() const override { return m_state; }
    bool isBuy() const override { return true; }

    void switchPartIndex(int index) override;

protected:
    LimitFormState& mutableForm() override { return m_state; }
    TradeNewFormState& mutableTradeForm() override { return m_state; }
    void resetFigures() override;
    void applyRules(const MinChangeModel& rules) override;
    void afterPriceChange() override;
    void afterNumberChange() override;
    OrderCheck orderCheck() const override;
    StepOutcome priceStep(bool up) const override;
    StepOutcome numberStep(bool up) const override;
    void clearAfterOrder() override;

private:
    // The buying power at the price now in the field, then the margin.
    void calculateCanBuyCount();
    OrderFormInput buyInput() const;

    TradeNewBuyState m_state;
};
