#pragma once

#include "pages/trade/quick_new_trade/quick_new_sell_state.h"
#include "pages/trade/trade_new/sell_form_logic.h"

// The sell form of the quick-order dialog: the sellable quantity and the estimated amount.
class QuickNewSellLogic final : public SellFormLogic<LimitFormLogic, QuickNewSellState> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickNewSellLogic)
public:
    explicit QuickNewSellLogic(QString openerCode = QString(), QObject* parent = nullptr);
};
