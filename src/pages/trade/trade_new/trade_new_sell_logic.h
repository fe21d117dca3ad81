#pragma once

#include "pages/trade/trade_new/sell_form_logic.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "pages/trade/trade_new/trade_new_sell_state.h"
#include "utils/eventbus/event_bus.h"

// The trade screen's sell form, limit orders: the sellable quantity and the estimated amount.
// A positions reload recounts what may be sold without touching the fields.
class TradeNewSellLogic final : public SellFormLogic<TradeNewFormLogic, TradeNewSellState> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewSellLogic)
public:
    explicit TradeNewSellLogic(QObject* parent = nullptr);
    ~TradeNewSellLogic() override;

    void onInit() override;
    void onClose() override;

    const TradeNewFormState& tradeForm() const override { return m_state; }

    // The rules again after the positions were reloaded: the sellable quantity only.
    void updateAvailableCount();

protected:
    TradeNewFormState& mutableTradeForm() override { return m_state; }

private:
    EventSubscription m_streamPosition;
};
