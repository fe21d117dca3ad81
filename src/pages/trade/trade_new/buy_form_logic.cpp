/*
 * Supplies the buy half of a limit-order form as a template laid over its host form. The host
 * calls these overrides as the user edits, and they work on m_state, where canBuyCount is the
 * figure shared by the order check, the steppers and the quick buttons. The rules reply fills the
 * form through applyRules, while resetFigures and clearAfterOrder take the figures back to zero.
 */
#include "pages/trade/trade_new/buy_form_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/quick_new_trade/quick_new_buy_state.h"
#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/trade_new_buy_state.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

template <class Host, class State>
double BuyFormLogic<Host, State>::hkdCash()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    // Before the main controller or its HKD asset exists the cash counts as 0.
    if (!main || !main->state().hkdAsset)
        return 0;
    return main->state().hkdAsset->fycash;
}

template <class Host, class State>
void BuyFormLogic<Host, State>::resetFigures()
{
    m_state.canBuyCount = 0;
    m_state.marginPercent = 0;
    m_state.marginMoney = 0;
}

template <class Host, class State>
void BuyFormLogic<Host, State>::applyRules(const MinChangeModel& rules)
{
    m_state.changeModel = rules;
    m_state.currency = rules.currency;
    m_state.tradeNumText = AppTool::formatMoney(rules.minValue);
    // The rate is a fraction and is shown as a percentage: 0.25 becomes 25.
    m_state.marginPercent = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    // No quick button is marked, since the number now comes from the rules.
    m_state.partIndex = -1;
    // The stock's price lands in the field: the figures follow it as they follow a typed price.
    this->configureStockInfo();
    this->afterPriceChange();
}

template <class Host, class State>
OrderFormInput BuyFormLogic<Host, State>::buyInput() const
{
    OrderFormInput input = this->checkInput();
    // The host's input lacks the buying power, which the buy judges need.
    input.canBuyCount = m_state.canBuyCount;
    return input;
}

template <class Host, class State>
OrderCheck BuyFormLogic<Host, State>::orderCheck() const
{
    return BuyManager::buyOrderJudge(buyInput());
}

template <class Host, class State>
StepOutcome BuyFormLogic<Host, State>::priceStep(bool up) const
{
    return BuyManager::buyPriceJudge(buyInput(), up);
}

template <class Host, class State>
StepOutcome BuyFormLogic<Host, State>::numberStep(bool up) const
{
    return BuyManager::buyNumberJudge(buyInput(), up);
}

template <class Host, class State>
void BuyFormLogic<Host, State>::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择股票")));
        return;
    }
    m_state.tradeNumText =
        AppTool::formatMoney(BuyingPower::quickQuantity(m_state.canBuyCount, index, m_state.changeModel->handsNum));
    // Marked before afterNumberChange(), so the host's reaction sees the button together with its
    // number.
    m_state.partIndex = index;
    this->afterNumberChange();
}

template <class Host, class State>
void BuyFormLogic<Host, State>::clearAfterOrder()
{
    Host::clearAfterOrder();
    // The margin percentage stays: it belongs to the stock's rules, which an accepted order does
    // not drop.
    m_state.canBuyCount = 0;
    m_state.marginMoney = 0;
}

template <class Host, class State>
void BuyFormLogic<Host, State>::forgetStock()
{
    Host::forgetStock();
    resetFigures();
}

// The member bodies live in this source file, so other units can link only the pairings
// instantiated here; a new host or state needs its own line.
template class BuyFormLogic<LimitFormLogic, QuickNewBuyState>;
template class BuyFormLogic<TradeNewFormLogic, TradeNewBuyState>;
