/*
 * Judges buy orders and works out the plus and minus steps of the price and quantity fields, all
 * from the form values passed in. A limit order runs through fieldsJudge, then the limits of the
 * stock's rules and the count that can be bought, then recordJudge, stopping at the first refusal;
 * later checks rely on earlier ones, such as the rules being present. An algorithmic window is
 * judged apart, by buyAlgoJudge. Refusals and step notices carry a message key with its figures as
 * text, and an OrderCheck without a notice passes. The price and quantity steps return the new
 * field text instead of writing it.
 */
#include "pages/trade/trade_new/manager/buy_tool.h"

#include <algorithm>

#include "common/app_tool.h"
#include "common/stock_universe.h"
#include "pages/trade/algo/algo_tool.h"
#include "utils/common/console.h"
#include "utils/common/decimal.h"
#include "utils/socket/stock_socket_order_info.h"

namespace {
namespace buy_tool {
OrderCheck refuse(const QString& key, const QStringList& args = {})
{
    return OrderCheck{TradeNotice{key, args}};
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Ends a step before anything is worked out: the first flag is false and there is no field text,
// so the outcome proposes no new value.
StepOutcome stopWith(const QString& key)
{
    return StepOutcome{false, TradeNotice{key, {}}, std::nullopt, true};
}
}  // namespace buy_tool
}  // namespace

OrderCheck BuyManager::fieldsJudge(const OrderFormInput& form)
{
    // Has to stay first: the checks below, and buyOrderJudge after this method passes, dereference
    // `rules` without testing it again.
    if (!form.rules)
        return buy_tool::refuse(QStringLiteral("请选择股票"));
    if (form.rules->isTradeTime == 0)
        return buy_tool::refuse(QStringLiteral("当前时间段不可交易"));
    // Index 0 is the case with a typed price; for any other index the price text is not looked at,
    // here or further down.
    if (form.priceIndex == 0 && form.priceText.trimmed().isEmpty())
        return buy_tool::refuse(QStringLiteral("请输入交易价格"));
    if (form.quantityEmpty())
        return buy_tool::refuse(QStringLiteral("请输入交易数量"));
    if (form.priceIndex == 0) {
        // A negative price, one that is no number, or one with more decimals than the stock's
        // would otherwise be rounded into a price the user never saw.
        switch (OrderFormInput::readPrice(form.priceText, form.digitInt)) {
        case OrderFormInput::PriceRead::Valid:
            break;
        case OrderFormInput::PriceRead::Zero:
            return buy_tool::refuse(QStringLiteral("交易价格不能为0"));
        case OrderFormInput::PriceRead::Invalid:
            return buy_tool::refuse(QStringLiteral("交易价格无效"));
        }
    }
    if (!form.quantityIsNumber())
        return buy_tool::refuse(QStringLiteral("交易数量无效"));
    return {};
}

OrderCheck BuyManager::recordJudge(const OrderFormInput& form)
{
    // Rules from the server may allow a quantity of 0 or one beyond what the order record
    // carries; either would go out as another quantity than the one confirmed.
    const qint64 quantity = form.quantity();
    if (quantity <= 0)
        return buy_tool::refuse(QStringLiteral("交易数量无效"));
    // The bound named here is the order record's own, not the rules' maxValue, although both
    // refusals use the same message key.
    if (!StockSocketOrderInfo::carriesQuantity(quantity))
        return buy_tool::refuse(QStringLiteral("最高委托x股"), {buy_tool::number(StockSocketOrderInfo::kMaxOrderQty)});
    return {};
}

OrderCheck BuyManager::buyOrderJudge(const OrderFormInput& form)
{
    if (OrderCheck first = fieldsJudge(form); !first.passes())
        return first;
    const MinChangeModel& rules = *form.rules;
    const qint64 quantity = form.quantity();
    // The limit itself passes: with maxValue 1000, a quantity of 1000 goes on and 1001 is refused.
    if (quantity > rules.maxValue)
        return buy_tool::refuse(QStringLiteral("最高委托x股"), {buy_tool::number(rules.maxValue)});
    if (form.amountAboveLimit())
        return buy_tool::refuse(QStringLiteral("委托金额高于"), {buy_tool::number(form.amountLimit())});
    if (quantity < rules.minValue) {
        return buy_tool::refuse(rules.stockType == 5 ? QStringLiteral("科创板最低委托") : QStringLiteral("最低委托x股"),
                      {buy_tool::number(rules.minValue)});
    }
    // Type 5 is not held to whole hands. With a hand of 100, 250 leaves a remainder of 50 and is
    // refused for the other types, while type 5 goes on to the next check.
    if (rules.stockType != 5 && quantity % form.hand() != 0)
        return buy_tool::refuse(QStringLiteral("数量需为整数倍"), {buy_tool::number(form.hand())});
    if (quantity > form.canBuyCount)
        return buy_tool::refuse(QStringLiteral("最高委托x股"), {buy_tool::number(form.canBuyCount)});
    // With a minValue of 0, a quantity of 0 can get through the comparisons above, since it is a
    // multiple of any hand; this last check refuses it.
    return recordJudge(form);
}

OrderCheck BuyManager::buyAlgoJudge(const AlgoWindow& window, const QDateTime& now)
{
    // The trigger text matters for kind 3 alone. A blank one is asked for, while a zero and an
    // unreadable price share one message, unlike in fieldsJudge.
    if (window.typeIndex == 3 && window.triggerPriceText.trimmed().isEmpty())
        return buy_tool::refuse(QStringLiteral("请输入触发价"));
    // The trigger price goes out as typed: it reads as a limit price does.
    if (window.typeIndex == 3
        && OrderFormInput::readPrice(window.triggerPriceText, window.digitInt) != OrderFormInput::PriceRead::Valid)
        return buy_tool::refuse(QStringLiteral("触发价无效"));
    const QDateTime start = AlgoTool::parse(window.startTime);
    const QDateTime end = AlgoTool::parse(window.endTime);
    if (!start.isValid() || !end.isValid()) {
        // The picker writes these texts; a window that cannot be read is never sent.
        Console::print(QStringLiteral("algorithm window \"%1\" to \"%2\" unreadable").arg(window.startTime, window.endTime));
        return buy_tool::refuse(QStringLiteral("结束时间不能比开始时间早!"));
    }
    const QDate today = now.date();
    const bool mainland = window.stockType == 3;
    const QTime open = mainland ? QTime(9, 30) : QTime(9, 0);
    const QTime lastEnd = mainland ? QTime(14, 56) : QTime(15, 56);
    if (!AlgoTool::differenceTime(start, QDateTime(today, open)))
        return buy_tool::refuse(QStringLiteral("开始时间不能早于连续竞价开盘时间！"));
    // The end is held against the limit on the start's own date, not today's. A window from 10:00
    // to 10:00 the next day therefore ends past it and is refused.
    if (AlgoTool::differenceTime(end, QDateTime(start.date(), lastEnd)))
        return buy_tool::refuse(QStringLiteral("结束时间最迟为收盘前5分钟！"));
    if (mainland && !AlgoTool::canContinueOrder(end, start))
        return buy_tool::refuse(QStringLiteral("所选时间段连续竞价时长不能少于1分钟！"));
    if (AlgoTool::differenceTime(now, start))
        return buy_tool::refuse(QStringLiteral("开始时间须晚于当前时间！"));
    if (!AlgoTool::differenceTime(end, start))
        return buy_tool::refuse(QStringLiteral("结束时间不能比开始时间早!"));
    return {};
}

StepOutcome BuyManager::buyPriceJudge(const OrderFormInput& form, bool up)
{
    if (!form.rules)
        return buy_tool::stopWith(QStringLiteral("请选择股票"));
    if (form.priceText.trimmed().isEmpty())
        return buy_tool::stopWith(QStringLiteral("请输入交易价格"));
    const qint64 price = form.typedPriceMicros();
    QString error;
    // The step belongs to the price now in the field, going down as well as up, so at the edge
    // between two bands the present price decides, not the one reached.
    std::optional<double> step = MinChangeModel::getMinChangeResult(static_cast<double>(price) / MinChangeModel::kMicros,
                                                                     form.rules->minUnitStr, &error);
    if (!step) {
        // Unreadable bands: the smallest step moves the price; the server checks the grid.
        Console::print(QStringLiteral("price steps unreadable (%1), 0.01 used").arg(error));
        step = 0.01;
    }
    // The sum is done in whole micros because decimal steps such as 0.1 have no exact double and
    // would drift over repeated presses.
    const qint64 stepMicros = MinChangeModel::toMicros(*step);
    const auto text = [&](qint64 micros) {
        return Decimal::fixedText(static_cast<double>(micros) / MinChangeModel::kMicros, form.digitInt);
    };
    if (up)
        return StepOutcome{true, std::nullopt, text(price + stepMicros), true};
    // With a step of 0.01, 0.02 goes down to 0.01. From 0.01 the result would be 0, so the code
    // falls through and hands back 0.01 with the notice.
    if (price - stepMicros > 0)
        return StepOutcome{true, std::nullopt, text(price - stepMicros), false};
    return StepOutcome{true, TradeNotice{QStringLiteral("价格必须大于0"), {}}, text(price), false};
}

StepOutcome BuyManager::buyNumberJudge(const OrderFormInput& form, bool up)
{
    // Without a sellable count, just the rules' least and most bound the step.
    return handStep(form, up, std::nullopt);
}

StepOutcome BuyManager::handStep(const OrderFormInput& form, bool up, std::optional<qint64> sellable)
{
    if (!form.rules)
        return buy_tool::stopWith(QStringLiteral("请选择股票"));
    if (form.quantityEmpty())
        return buy_tool::stopWith(QStringLiteral("请输入交易数量"));
    const MinChangeModel& rules = *form.rules;
    const qint64 q = form.quantity();
    // The quantity moves by a hand from wherever it stands and is not rounded to whole hands: with
    // a hand of 100, 150 goes up to 250 if the limits allow.
    const qint64 hand = form.hand();
    StepOutcome out{true, std::nullopt, std::nullopt, true};
    qint64 next = 0;
    if (up) {
        // Subtracting from the limit avoids forming q + hand for a huge typed quantity. With 250
        // sellable and a hand of 100, 200 is above 150 and becomes 250 with the notice.
        if (sellable && q > *sellable - hand) {
            out.notice = TradeNotice{QStringLiteral("最高可卖x股"), {buy_tool::number(*sellable)}};
            next = *sellable;
        } else if (q > rules.maxValue - hand) {
            out.notice = TradeNotice{QStringLiteral("最高委托x股"), {buy_tool::number(rules.maxValue)}};
            next = rules.maxValue;
        } else {
            next = q + hand;
        }
    } else if (q - hand < rules.minValue) {
        // A holding below the least order goes down to the whole holding.
        next = sellable ? std::min(rules.minValue, *sellable) : rules.minValue;
        // The notice names the figure really used: with a least order of 100 and 60 sellable it
        // says 60. With 100 as both least and hand, 200 goes to 100 silently, while 100 stays
        // there with the notice.
        out.notice = TradeNotice{QStringLiteral("最低委托x股"), {buy_tool::number(next)}};
    } else {
        next = q - hand;
    }
    out.fieldText = AppTool::formatMoney(next);
    return out;
}

double BuyManager::getBuyRate(const QString& currency, const RateTable& rates)
{
    return Rate::getStockRate(currency, QStringLiteral("BUY"), rates);
}

// Takes the rates the current universe holds at the moment of the call; the overload above leaves
// the choice of table to its caller.
double BuyManager::getBuyRate(const QString& currency)
{
    return getBuyRate(currency, StockUniverse::current().rateMaps);
}
