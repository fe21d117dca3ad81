#include "pages/trade/trade_new/trade_new_buy_logic.h"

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

TradeNewBuyLogic::TradeNewBuyLogic(QObject* parent) : TradeNewFormLogic(parent)
{
}

TradeNewBuyLogic::~TradeNewBuyLogic() = default;

void TradeNewBuyLogic::resetFigures()
{
    m_state.canBuyCount = 0;
    m_state.marginPercent = 0;
    m_state.marginMoney = 0;
}

void TradeNewBuyLogic::applyRules(const MinChangeModel& rules)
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

void TradeNewBuyLogic::calculateCanBuyCount()
{
    if (m_state.tradePriceText.trimmed().isEmpty()) {
        // An emptied price ties up nothing; the buying power keeps its last figure.
        m_state.marginMoney = 0;
        update();
        return;
    }
    m_state.exchangeRate = BuyManager::getBuyRate(m_state.currency);
    if (m_state.changeModel) {
        m_state.canBuyCount = BuyingPower::canBuyCount(hkdCash(), *m_state.changeModel, m_state.tradePriceText,
                                                       m_state.digitInt, m_state.exchangeRate);
    }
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
    calculateCanBuyCount();
}

OrderFormInput TradeNewBuyLogic::buyInput() const
{
    OrderFormInput input = checkInput();
    input.canBuyCount = m_state.canBuyCount;
    return input;
}

OrderCheck TradeNewBuyLogic::orderCheck() const
{
    return BuyManager::buyOrderJudge(buyInput());
}

StepOutcome TradeNewBuyLogic::priceStep(bool up) const
{
    return BuyManager::buyPriceJudge(buyInput(), up);
}

StepOutcome TradeNewBuyLogic::numberStep(bool up) const
{
    return BuyManager::buyNumberJudge(buyInput(), up);
}

void TradeNewBuyLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择股票")));
        return;
    }
    m_state.tradeNumText =
        AppTool::formatMoney(BuyingPower::quickQuantity(m_state.canBuyCount, index, m_state.changeModel->handsNum));
    m_state.partIndex = index;
    calculateCanBuyCount();
}

void TradeNewBuyLogic::clearAfterOrder()
{
    // The stock, its rules, the rate, the margin ratio and the rival prices stay for the next order.
    m_state.tradeNumText.clear();
    m_state.tradePriceText.clear();
    m_state.triggerPriceText.clear();
    m_state.partIndex = -1;
    m_state.canBuyCount = 0;
    m_state.marginMoney = 0;
    m_state.priceIndex = 0;
    m_state.marketIndex = 0;
    m_state.conditionIndex = 0;
}
