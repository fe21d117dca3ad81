#include "pages/trade/quick_new_trade/quick_new_buy_logic.h"

#include <utility>

#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/trade_new/manager/buying_power.h"

QuickNewBuyLogic::QuickNewBuyLogic(QString openerCode, QObject* parent)
    : BuyFormLogic(std::move(openerCode), parent)
{
}

void QuickNewBuyLogic::calculateCanBuyCount()
{
    m_state.exchangeRate = BuyManager::getBuyRate(m_state.currency);
    m_state.canBuyCount = m_state.changeModel ? BuyingPower::canBuyCount(hkdCash(), *m_state.changeModel,
                                                                        m_state.tradePriceText, m_state.digitInt,
                                                                        m_state.exchangeRate)
                                              : 0;
    getDepositResult();
}

void QuickNewBuyLogic::getDepositResult()
{
    m_state.marginMoney = BuyingPower::marginMoney(m_state.tradeNumText, m_state.tradePriceText, m_state.exchangeRate,
                                                   m_state.marginPercent, m_state.digitInt);
    update();
}

void QuickNewBuyLogic::afterPriceChange()
{
    // The buying power depends on the price: a figure from an earlier price would let the check
    // pass an order the cash cannot carry, or refuse one it can.
    if (m_state.changeModel)
        calculateCanBuyCount();
    else
        getDepositResult();
}

void QuickNewBuyLogic::afterNumberChange()
{
    getDepositResult();
}

void QuickNewBuyLogic::clearAfterOrder()
{
    // The dialog forgets the margin ratio with the order; the trade screen keeps it.
    BuyFormLogic::clearAfterOrder();
    m_state.marginPercent = 0;
}
