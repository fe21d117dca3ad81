#pragma once

#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "pages/trade/trade_new/trade_new_sell_state.h"
#include "utils/eventbus/event_bus.h"

// The trade screen's sell form, limit orders: the sellable quantity and the estimated amount.
// A positions reload recounts what may be sold without touching the fields.
class TradeNewSellLogic final : public TradeNewFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewSellLogic)
public:
    explicit TradeNewSellLogic(QObject* parent = nullptr);
    ~TradeNewSellLogic() override;

    void onInit() override;
    void onClose() override;

    const TradeNewSellState& state() const { return m_state; }
    const LimitFormState& form() const override { return m_state; }
    const TradeNewFormState& tradeForm() const override { return m_state; }
    bool isBuy() const override { return false; }

    void switchPartIndex(int index) override;
    // The rules again after the positions were reloaded: the sellable quantity only.
    void updateAvailableCount();
    // The lending addition of the count line shows for a user with lending and a quota.
    bool showsLending() const;

protected:
    LimitFormState& mutableForm() override { return m_state; }
    TradeNewFormState& mutableTradeForm() override { return m_state; }
    void initUserInfo() override;
    void resetFigures() override {}
    void applyRules(const MinChangeModel& rules) override;
    void afterPriceChange() override;
    void afterNumberChange() override;
    OrderCheck orderCheck() const override;
    StepOutcome priceStep(bool up) const override;
    StepOutcome numberStep(bool up) const override;
    void clearAfterOrder() override;

private:
    void countAvailable(const MinChangeModel& rules);
    void getEstimateFounds();
    OrderFormInput sellInput() const;

    TradeNewSellState m_state;
    EventSubscription m_streamPosition;
};
