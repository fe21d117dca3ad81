#include "pages/trade/trade_new/trade_new_sell_logic.h"

#include "utils/eventbus/main_events.h"

TradeNewSellLogic::TradeNewSellLogic(QObject* parent) : SellFormLogic(parent)
{
}

TradeNewSellLogic::~TradeNewSellLogic() = default;

void TradeNewSellLogic::onInit()
{
    SellFormLogic::onInit();
    m_streamPosition =
        ::subscribe<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) { updateAvailableCount(); });
}

void TradeNewSellLogic::onClose()
{
    m_streamPosition.cancel();
    SellFormLogic::onClose();
}

void TradeNewSellLogic::updateAvailableCount()
{
    // The new figure shows at the next redraw; the sell check reads it at once.
    requestRules(RulesUse::Recount, [this](const MinChangeModel& rules) { countAvailable(rules); });
}
