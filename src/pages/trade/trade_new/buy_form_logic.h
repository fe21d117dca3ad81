#pragma once

#include "pages/trade/trade_new/limit_form_logic.h"

// The buy side of a limit-order form on either host: `Host` is LimitFormLogic (the quick-order
// dialog) or TradeNewFormLogic (the trade screen), `State` the form's state with the buying
// power and margin figures. The rules reply, the quick buttons, the buy checks and what an
// accepted order empties are one; how the figures follow an edit is the host form's own.
template <class Host, class State>
class BuyFormLogic : public Host {
    Q_DISABLE_COPY_MOVE(BuyFormLogic)
public:
    const State& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    bool isBuy() const override { return true; }

    void switchPartIndex(int index) override;

protected:
    using Host::Host;

    LimitFormState& mutableForm() override { return m_state; }
    void resetFigures() override;
    void applyRules(const MinChangeModel& rules) override;
    OrderCheck orderCheck() const override;
    StepOutcome priceStep(bool up) const override;
    StepOutcome numberStep(bool up) const override;
    void clearAfterOrder() override;
    void forgetStock() override;
    // The cash that buys, in HKD.
    static double hkdCash();

    State m_state;

private:
    OrderFormInput buyInput() const;
};
