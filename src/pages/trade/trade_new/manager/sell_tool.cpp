/*
 * Decides whether a sell order may go, or which message refuses it. sellOrderJudge runs the sell
 * rules first and asks BuyManager::recordJudge once they pass. The rules start with the buy side's
 * field checks and stop at the first failure, so their order decides which message the user sees.
 * Price and quantity steps also go through BuyManager, with the sellable count as the ceiling.
 */
#include "pages/trade/trade_new/manager/sell_tool.h"

#include "common/stock_universe.h"
#include "pages/trade/trade_new/manager/buy_tool.h"

namespace {
namespace sell_tool {
OrderCheck refuse(const QString& key, qint64 value)
{
    return OrderCheck{TradeNotice{key, {QString::number(value)}}};
}
}  // namespace sell_tool
}  // namespace

OrderCheck SellManager::sellOrderJudge(const OrderFormInput& form)
{
    if (OrderCheck rules = sellRulesJudge(form); !rules.passes())
        return rules;
    return BuyManager::recordJudge(form);
}

OrderCheck SellManager::sellRulesJudge(const OrderFormInput& form)
{
    // The same first checks as the buy side's, a limit price of 0 included.
    if (OrderCheck first = BuyManager::fieldsJudge(form); !first.passes())
        return first;
    // The dereference needs rules to be present, so it must stay behind the first checks.
    const MinChangeModel& rules = *form.rules;
    const qint64 available = form.availableCount;
    const qint64 quantity = form.quantity();
    const qint64 hand = form.hand();
    if (available == 0)
        return sell_tool::refuse(QStringLiteral("最高可卖x股"), 0);
    // The number shown is the smaller of maxValue and the available count, so the message doesn't
    // promise more than is held.
    if (quantity > rules.maxValue)
        return sell_tool::refuse(QStringLiteral("最高可卖x股"), available > rules.maxValue ? rules.maxValue : available);
    if (form.amountAboveLimit())
        return sell_tool::refuse(QStringLiteral("委托金额高于"), form.amountLimit());
    // This branch decides alone: with 30 available and a minValue of 100, 30 passes and 20 is
    // refused with the number 30.
    if (available < rules.minValue) {
        // The whole holding may go, whatever the hand.
        if (quantity == available)
            return {};
        return sell_tool::refuse(QStringLiteral("数量需为"), available);
    }
    if (quantity > available)
        return sell_tool::refuse(QStringLiteral("最高可卖x股"), available);
    // For this stock type the hand plays no part: with a minValue of 200, a quantity of 201
    // passes.
    if (rules.stockType == 5) {
        if (quantity >= rules.minValue)
            return {};
        return sell_tool::refuse(QStringLiteral("科创板最低委托"), rules.minValue);
    }
    if (quantity < rules.minValue)
        return sell_tool::refuse(QStringLiteral("最低委托x股"), rules.minValue);
    // Both this branch and the check after it accept whole hands alone; they differ in the
    // message. With 250 available, a hand of 100 and a minValue of 100, a quantity of 150 is
    // refused here with minValue, but with rqstate 1 it is refused below with the hand.
    if (form.rqstate != 1 && available % hand != 0) {
        // A holding with odd lots sells in whole hands only while it is below the least order.
        if (quantity % hand == 0)
            return {};
        return sell_tool::refuse(QStringLiteral("零股只可在"), rules.minValue);
    }
    if (quantity % hand != 0)
        return sell_tool::refuse(QStringLiteral("数量需为"), hand);
    return {};
}

StepOutcome SellManager::sellPriceJudge(const OrderFormInput& form, bool up)
{
    return BuyManager::buyPriceJudge(form, up);
}

StepOutcome SellManager::sellNumberJudge(const OrderFormInput& form, bool up)
{
    return BuyManager::handStep(form, up, form.availableCount);
}

double SellManager::getSellRate(const QString& currency, const RateTable& rates)
{
    return Rate::getStockRate(currency, QStringLiteral("SELL"), rates);
}

double SellManager::getSellRate(const QString& currency)
{
    // The rate table is looked up at the moment of the call, so later rates need another call.
    return getSellRate(currency, StockUniverse::current().rateMaps);
}
