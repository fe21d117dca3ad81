#pragma once

#include "pages/trade/trade_new/limit_form_logic.h"
#include "pages/trade/quick_new_trade/quick_new_sell_state.h"

// The sell form of the quick-order dialog: the sellable quantity and the estimated amount.
class QuickNewSellLogic final : public LimitFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewSellLogic)
public:
    explicit QuickNewSellLogic(QString openerCode = QString(), QObject* parent = nullptr);

    const QuickNewSellState& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    bool isBuy() const override { return false; }

    void switchPartIndex(int index) override;
    // The lending addition of the count row shows for a user with lending and a quota.
    bool showsLending() const;

protected:
    LimitFormState& mutableForm() override { return m_state; }
    void initUserInfo() override;
    void resetFigures() override;
    void applyRules(const MinChangeModel& rules) override;
    void afterPriceChange() override;
    void afterNumberChange() override;
    OrderCheck orderCheck() const override;
    StepOutcome priceStep(bool up) const override;
    StepOutcome numberStep(bool up) const override;
    void clearAfterOrder() override;

private:
    void getEstimateFounds();
    OrderFormInput sellInput() const;

    QuickNewSellState m_state;
};
