/*
 * Refreshes the buy form's buying power and margin after a price or quantity change. Both hooks
 * lead to calculateCanBuyCount, which fetches the rate, uses it for the two figures and then calls
 * update.
 */
#include "pages/trade/trade_new/trade_new_buy_logic.h"

#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/trade_new/manager/buying_power.h"

TradeNewBuyLogic::TradeNewBuyLogic(QObject* parent) : BuyFormLogic(parent)
{
}

TradeNewBuyLogic::~TradeNewBuyLogic() = default;

void TradeNewBuyLogic::calculateCanBuyCount()
{
    if (m_state.tradePriceText.trimmed().isEmpty()) {
        // An emptied price ties up nothing; the buying power keeps its last figure.
        m_state.marginMoney = 0;
        update();
        return;
    }
    // Fetched before either figure, so count and margin rest on the same rate.
    m_state.exchangeRate = BuyManager::getBuyRate(m_state.currency);
    // Without rules the last count stays, but the margin is still worked out.
    if (m_state.changeModel) {
        m_state.canBuyCount = BuyingPower::canBuyCount(hkdCash(), *m_state.changeModel, m_state.tradePriceText,
                                                       m_state.digitInt, m_state.exchangeRate);
    }
    // Based on the typed quantity, not on canBuyCount.
    m_state.marginMoney = BuyingPower::marginMoney(m_state.tradeNumText, m_state.tradePriceText, m_state.exchangeRate,
                                                   m_state.marginPercent, m_state.digitInt);
    update();
}

void TradeNewBuyLogic::afterPriceChange()
{
    calculateCanBuyCount();
}

void TradeNewBuyLogic::afterNumberChange()
{
    // The count does not depend on the quantity, but the margin does.
    calculateCanBuyCount();
}
