#include "pages/trade/trade_new/trade_new_sell_logic.h"

#include "common/app_tool.h"
#include "common/controller_registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/sell_tool.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

namespace {
const MainState* mainState()
{
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    return main ? &main->state() : nullptr;
}
}  // namespace

TradeNewSellLogic::TradeNewSellLogic(QObject* parent) : TradeNewFormLogic(parent)
{
}

TradeNewSellLogic::~TradeNewSellLogic() = default;

void TradeNewSellLogic::onInit()
{
    TradeNewFormLogic::onInit();
    m_streamPosition =
        ::subscribe<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) { updateAvailableCount(); });
}

void TradeNewSellLogic::onClose()
{
    m_streamPosition.cancel();
    TradeNewFormLogic::onClose();
}

void TradeNewSellLogic::initUserInfo()
{
    m_state.dbUser = DBManager::getInstance().getUser();
    TradeNewFormLogic::initUserInfo();
}

bool TradeNewSellLogic::showsLending() const
{
    const MainState* main = mainState();
    return main && main->user.rqstate.value_or(0) == 1 && m_state.kynum != 0;
}

void TradeNewSellLogic::countAvailable(const MinChangeModel& rules)
{
    m_state.changeModel = rules;
    m_state.currency = rules.currency;
    m_state.kynum = rules.kynum;
    qint64 held = 0;
    if (const MainState* main = mainState()) {
        if (const StockPositionInfo* position = main->positionList.find(m_state.stockInfo->innerCode))
            held = position->availableCount;
    }
    m_state.availableCount = BuyingPower::sellableCount(held, rules.kynum);
}

void TradeNewSellLogic::applyRules(const MinChangeModel& rules)
{
    Console::print(QStringLiteral("卖出页股票的最小变动单位信息:") + QString::number(rules.configId));
    countAvailable(rules);
    m_state.tradeNumText = AppTool::formatMoney(BuyingPower::startingSellQuantity(m_state.availableCount, rules));
    m_state.isWarn = rules.qifiState != 0;
    m_state.partIndex = -1;
    m_state.exchangeRate = SellManager::getSellRate(m_state.currency);
    configureStockInfo();
    getEstimateFounds();
}

void TradeNewSellLogic::updateAvailableCount()
{
    // The new figure shows at the next redraw; the sell check reads it at once.
    requestRules([this](const MinChangeModel& rules) { countAvailable(rules); });
}

void TradeNewSellLogic::getEstimateFounds()
{
    m_state.estimateFounds =
        BuyingPower::estimateAmount(m_state.tradePriceText, m_state.tradeNumText, m_state.exchangeRate);
    update();
}

void TradeNewSellLogic::afterPriceChange()
{
    getEstimateFounds();
}

void TradeNewSellLogic::afterNumberChange()
{
    getEstimateFounds();
}

OrderFormInput TradeNewSellLogic::sellInput() const
{
    OrderFormInput input = checkInput();
    input.availableCount = m_state.availableCount;
    input.rqstate = m_state.dbUser ? m_state.dbUser->rqstate.value_or(0) : 0;
    return input;
}

OrderCheck TradeNewSellLogic::orderCheck() const
{
    return SellManager::sellOrderJudge(sellInput());
}

StepOutcome TradeNewSellLogic::priceStep(bool up) const
{
    return SellManager::sellPriceJudge(sellInput(), up);
}

StepOutcome TradeNewSellLogic::numberStep(bool up) const
{
    return SellManager::sellNumberJudge(sellInput(), up);
}

void TradeNewSellLogic::switchPartIndex(int index)
{
    if (!m_state.changeModel) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请选择股票")));
        return;
    }
    if (m_state.availableCount == 0)
        return;
    m_state.tradeNumText =
        AppTool::formatMoney(BuyingPower::quickQuantity(m_state.availableCount, index, m_state.changeModel->handsNum));
    m_state.partIndex = index;
    getEstimateFounds();
}

void TradeNewSellLogic::clearAfterOrder()
{
    m_state.tradeNumText.clear();
    m_state.tradePriceText.clear();
    m_state.triggerPriceText.clear();
    m_state.partIndex = -1;
    m_state.availableCount = 0;
    m_state.estimateFounds = 0;
    m_state.priceIndex = 0;
    m_state.marketIndex = 0;
    m_state.conditionIndex = 0;
}
