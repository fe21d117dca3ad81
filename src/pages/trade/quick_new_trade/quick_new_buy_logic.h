#pragma once

#include "pages/trade/quick_new_trade/quick_new_buy_state.h"
#include "pages/trade/trade_new/buy_form_logic.h"

// The buy form of the quick-order dialog: buying power and margin at the typed price. The
// buying power follows the price; a quantity or a quick button recounts the margin only.
class QuickNewBuyLogic final : public BuyFormLogic<LimitFormLogic, QuickNewBuyState> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewBuyLogic)
public:
    explicit QuickNewBuyLogic(QString openerCode = QString(), QObject* parent = nullptr);

protected:
    void afterPriceChange() override;
    void afterNumberChange() override;
    void clearAfterOrder() override;

private:
    // The buying power at the price now in the field, then the margin.
    void calculateCanBuyCount();
    void getDepositResult();
};
