#pragma once

#include "pages/trade/trade_new/limit_form_logic.h"

// The sell side of a limit-order form on either host, in the manner of BuyFormLogic: what may be
// sold (the position's available quantity with the lending quota), the estimated amount at the
// sell rate, the quick buttons, the sell checks and what an accepted order empties.
template <class Host, class State>
class SellFormLogic : public Host {
    Q_DISABLE_COPY_MOVE(SellFormLogic)
public:
    const State& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    bool isBuy() const override { return false; }

    void switchPartIndex(int index) override;
    // The lending addition of the count line shows for a user with lending and a quota.
    bool showsLending() const;

protected:
    using Host::Host;

    LimitFormState& mutableForm() override { return m_state; }
    void initUserInfo() override;
    // The sell side keeps its figures until the rules arrive.
    void resetFigures() override {}
    void applyRules(const MinChangeModel& rules) override;
    void afterPriceChange() override;
    void afterNumberChange() override;
    OrderCheck orderCheck() const override;
    StepOutcome priceStep(bool up) const override;
    StepOutcome numberStep(bool up) const override;
    void clearAfterOrder() override;
    void forgetStock() override;
    // Takes the rules and counts what may be sold; the fields stay as they are.
    void countAvailable(const MinChangeModel& rules);

    State m_state;

private:
    void getEstimateFounds();
    OrderFormInput sellInput() const;
};
