/*
 * Keeps which segment of the dialog is chosen and the stock code it was opened with.
 */
#include "pages/trade/quick_new_trade/quick_new_trade_logic.h"

#include <utility>

QuickNewTradeLogic::QuickNewTradeLogic(QString stockCode, QObject* parent) : BaseLogic(parent)
{
    m_state.stockCode = std::move(stockCode);
}

void QuickNewTradeLogic::switchSeg(int index)
{
    // Choosing the current segment again causes no update.
    if (index < 0 || index >= m_state.buttonList.size() || index == m_state.index)
        return;
    m_state.index = index;
    update();
}
