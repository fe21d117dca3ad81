#pragma once

#include "pages/trade/trade_new/limit_form_logic.h"
#include "pages/trade/trade_new/trade_new_form_state.h"

// What the trade screen's buy and sell forms add to a limit-order form: the rival prices and the
// trigger price taken when the rules arrive, the user's algorithm switch, the order-kind selector
// in the key order, and the grouped quantity of the confirmation.
class TradeNewFormLogic : public LimitFormLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeNewFormLogic)
public:
    ~TradeNewFormLogic() override;

    virtual const TradeNewFormState& tradeForm() const = 0;

protected:
    explicit TradeNewFormLogic(QObject* parent = nullptr);

    virtual TradeNewFormState& mutableTradeForm() = 0;

    void initUserInfo() override;
    void afterConfigure(const StockInfo& stock) override;
    bool groupsConfirmQuantity() const override { return true; }
    FormFocus focusAfterCode() const override;
    FormFocus focusAfterOrderKey() const override { return FormFocus::Type; }
    OrderFormInput checkInput() const override;
};
