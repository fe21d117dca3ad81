#pragma once

#include "pages/trade/trade_new/limit_form_logic.h"
#include "pages/trade/quick_new_trade/quick_new_buy_state.h"

// The buy form of the quick-order dialog: buying power and margin at the typed price.
class QuickNewBuyLogic final : public LimitFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewBuyLogic)
public:
    explicit QuickNewBuyLogic(QString openerCode = QString(), QObject* parent = nullptr);

    const QuickNewBuyState& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    bool isBuy() const override { return true; }

    void switchPartIndex(int index) override;

protected:
    LimitFormState& mutableForm() override { return m_state; }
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
    void getDepositResult();
    OrderFormInput buyInput() const;

    QuickNewBuyState m_state;
};
