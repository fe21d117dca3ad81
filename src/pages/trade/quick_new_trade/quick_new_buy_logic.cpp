#include "pages/trade/quick_new_trade/quick_new_buy_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

namespace {
double hkdCash()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    if (!main || !main->state().hkdAsset)
        return 0;
    return main->state().hkdAsset->fycash;
}
}  // namespace

QuickNewBuyLogic::QuickNewBuyLogic(QString openerCode, QObject* parent)
    : LimitFormLogic(std::move(openerCode), parent)
{
}

void QuickNewBuyLogic::resetFigures()
{
    m_state.canBuyCount = 0;
    m_state.marginPercent = 0;
    m_state.marginMoney = 0;
}

void QuickNewBuyLogic::applyRules(const MinChangeModel& rules)
{
    m_state.changeModel = rules;
    m_state.currency = rules.currency;
    m_state.tradeNumText = AppTool::formatMoney(rules.minValue);
    m_state.marginPercent = rules.rate * 100;
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    configureStockInfo();
    calculateCanBuyCount();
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

OrderFormInput QuickNewBuyLogic::buyInput() const
{
    OrderFormInput input = checkInput();
    input.canBuyCount = m_state.canBuyCount;
    return input;
}

OrderCheck QuickNewBuyLogic::orderCheck() const
{
    return BuyManager::buyOrderJudge(buyInput());
}

StepOutcome QuickNewBuyLogic::priceStep(bool up) const
{
    return BuyManager::buyPriceJudge(buyInput(), up);
}

StepOutcome QuickNewBuyLogic::numberStep(bool up) const
{
    return BuyManager::buyNumberJudge(buyInput(), up);
}

void QuickNewBuyLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择股票")));
        return;
    }
    m_state.tradeNumText =
        AppTool::formatMoney(BuyingPower::quickQuantity(m_state.canBuyCount, index, m_state.changeModel->handsNum));
    m_state.partIndex = index;
    getDepositResult();
}

void QuickNewBuyLogic::clearAfterOrder()
{
    m_state.tradeNumText.clear();
    m_state.tradePriceText.clear();
    m_state.partIndex = -1;
    m_state.canBuyCount = 0;
    m_state.marginMoney = 0;
    m_state.marginPercent = 0;
}
