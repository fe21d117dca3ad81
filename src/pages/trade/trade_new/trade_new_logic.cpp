/*
 * Stores the chosen tab and redraws; an index other than kBuy or kSell changes nothing.
 */
#include "pages/trade/trade_new/trade_new_logic.h"

TradeNewLogic::TradeNewLogic(QObject* parent) : BaseLogic(parent) {}

TradeNewLogic::~TradeNewLogic() = default;

void TradeNewLogic::switchSeg(int index)
{
    if (index != kBuy && index != kSell)
        return;
    m_state.index = index;
    update();
}
