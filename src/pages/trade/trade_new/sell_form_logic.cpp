/*
 * Keeps the sell figures of an order form in m_state, for two hosts that share this template. When
 * rules arrive, applyRules counts what may be sold, sets a starting quantity and the rate, then
 * estimates the proceeds. Later edits come in through the two after-change hooks and refresh just
 * the estimate. For checks and steps, sellInput gathers the current state into plain values and
 * SellManager judges them.
 */
#include "pages/trade/trade_new/sell_form_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/quick_new_trade/quick_new_sell_state.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/sell_tool.h"
#include "pages/trade/trade_new/trade_new_form_logic.h"
#include "pages/trade/trade_new/trade_new_sell_state.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace sell_form_logic {
// Null when no MainLogic is registered, so callers need a fallback: no lending shown, and a held
// quantity of 0.
const MainState* mainState()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    return main ? &main->state() : nullptr;
}
}  // namespace sell_form_logic
}  // namespace

template <class Host, class State>
void SellFormLogic<Host, State>::initUserInfo()
{
    // sellInput takes rqstate from this user, and without one it falls back to 0.
    m_state.dbUser = DBManager::getInstance().getUser();
    Host::initUserInfo();
}

template <class Host, class State>
bool SellFormLogic<Host, State>::showsLending() const
{
    const MainState* main = sell_form_logic::mainState();
    // Reads rqstate from the main state, not from dbUser. Both conditions are needed, so a quota
    // of 0 hides the addition even for a lending user.
    return main && main->user.rqstate.value_or(0) == 1 && m_state.kynum != 0;
}

template <class Host, class State>
void SellFormLogic<Host, State>::countAvailable(const MinChangeModel& rules)
{
    // From here on a stock counts as chosen for switchPartIndex, which tests changeModel.
    m_state.changeModel = rules;
    m_state.currency = rules.currency;
    m_state.kynum = rules.kynum;
    // Stays 0 when the stock is not among the positions, which leaves kynum as the sellable count.
    qint64 held = 0;
    if (const MainState* main = sell_form_logic::mainState()) {
        // Needs a stock in the state: stockInfo is dereferenced without a test.
        if (const StockPositionInfo* position = main->positionList.find(m_state.stockInfo->innerCode))
            held = position->availableCount;
    }
    m_state.availableCount = BuyingPower::sellableCount(held, rules.kynum);
}

template <class Host, class State>
void SellFormLogic<Host, State>::applyRules(const MinChangeModel& rules)
{
    Console::print(QStringLiteral("卖出页股票的最小变动单位信息:") + QString::number(rules.configId));
    // Has to come first: the starting quantity below needs availableCount, and the sell rate needs
    // the currency set here.
    countAvailable(rules);
    m_state.tradeNumText = AppTool::formatMoney(BuyingPower::startingSellQuantity(m_state.availableCount, rules));
    m_state.isWarn = rules.qifiState != 0;
    // The starting quantity comes from the rules, so no quick button is marked.
    m_state.partIndex = -1;
    m_state.exchangeRate = SellManager::getSellRate(m_state.currency);
    this->configureStockInfo();
    // Comes after the quantity and the rate, since both go into the product.
    getEstimateFounds();
}

template <class Host, class State>
void SellFormLogic<Host, State>::getEstimateFounds()
{
    // A price of 10, a quantity of 1,000 and a rate of 0.9 give 9000.
    m_state.estimateFounds =
        BuyingPower::estimateAmount(m_state.tradePriceText, m_state.tradeNumText, m_state.exchangeRate);
    this->update();
}

template <class Host, class State>
void SellFormLogic<Host, State>::afterPriceChange()
{
    // What may be sold does not depend on the price, so availableCount is left alone, unlike the
    // buying power on the buy side.
    getEstimateFounds();
}

template <class Host, class State>
void SellFormLogic<Host, State>::afterNumberChange()
{
    getEstimateFounds();
}

template <class Host, class State>
OrderFormInput SellFormLogic<Host, State>::sellInput() const
{
    // Built anew for each check or step, so the judgement uses the fields as they stand at that
    // moment.
    OrderFormInput input = this->checkInput();
    input.availableCount = m_state.availableCount;
    input.rqstate = m_state.dbUser ? m_state.dbUser->rqstate.value_or(0) : 0;
    return input;
}

template <class Host, class State>
OrderCheck SellFormLogic<Host, State>::orderCheck() const
{
    return SellManager::sellOrderJudge(sellInput());
}

template <class Host, class State>
StepOutcome SellFormLogic<Host, State>::priceStep(bool up) const
{
    return SellManager::sellPriceJudge(sellInput(), up);
}

template <class Host, class State>
StepOutcome SellFormLogic<Host, State>::numberStep(bool up) const
{
    // Being const, this returns the outcome without applying it; the new text has to be put into
    // the field by the caller.
    return SellManager::sellNumberJudge(sellInput(), up);
}

template <class Host, class State>
void SellFormLogic<Host, State>::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择股票")));
        return;
    }
    // With nothing to sell, the typed quantity and the marked button stay as they were.
    if (m_state.availableCount == 0)
        return;
    // With 1000 available, index 1 asks for half, 500, before the step to whole hands.
    m_state.tradeNumText =
        AppTool::formatMoney(BuyingPower::quickQuantity(m_state.availableCount, index, m_state.changeModel->handsNum));
    m_state.partIndex = index;
    // The quantity was written straight into the state, so the estimate is refreshed here.
    getEstimateFounds();
}

template <class Host, class State>
void SellFormLogic<Host, State>::clearAfterOrder()
{
    Host::clearAfterOrder();
    // kynum and the rules are not touched at this point; forgetStock also clears kynum.
    m_state.availableCount = 0;
    m_state.estimateFounds = 0;
}

template <class Host, class State>
void SellFormLogic<Host, State>::forgetStock()
{
    Host::forgetStock();
    // The sell figures belong to the stock being dropped and would otherwise stay beside an empty
    // form.
    m_state.availableCount = 0;
    m_state.kynum = 0;
    m_state.estimateFounds = 0;
}

// The member bodies live in a source file, so each host and state pair needs its instantiation
// here; a new pair without one fails at link time.
template class SellFormLogic<LimitFormLogic, QuickNewSellState>;
template class SellFormLogic<TradeNewFormLogic, TradeNewSellState>;
