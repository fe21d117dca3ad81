/*
 * Runs the algorithmic side of the trade forms on top of LimitFormLogic, working on the state that
 * the buy or sell subclass supplies through tradeForm and mutableTradeForm. Selector choices and
 * typed text go straight into that state, followed by update(). Choosing a stock proposes the time
 * window, and the arrival of its rules fills the trigger and rival prices. Placing an order passes
 * through the date check, the window check, the slice check and a confirmation dialog, in that
 * order, before submitAlgoOrder sends it. Each of these steps can end the attempt.
 */
#include "pages/trade/trade_new/trade_new_form_logic.h"

#include <optional>

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/market_clock.h"
#include "pages/trade/algo/algo_dialog_model.h"
#include "pages/trade/algo/algo_routes.h"
#include "pages/trade/algo/algo_tool.h"
#include "pages/trade/trade_new/manager/buy_tool.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/order_form_input.h"
#include "services/api/trade_order_api.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_new_form_logic {
// Indexed by conditionIndex, so the order must match conditionList in the form state: index 1 is
// "大于等于" there and ">=" here.
const char* const kTriggers[] = {">", ">=", "<", "<="};

// The locale is fixed, so the separators don't follow the system's: 12000 reads "12,000"
// everywhere.
QString grouped(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}
}  // namespace trade_new_form_logic
}  // namespace

TradeNewFormLogic::TradeNewFormLogic(QObject* parent) : LimitFormLogic(QString(), parent)
{
}

TradeNewFormLogic::~TradeNewFormLogic() = default;

void TradeNewFormLogic::onInit()
{
    LimitFormLogic::onInit();
    m_streamAlgorithmSwitch =
        ::subscribe<EventAlgorithmSwitch>(this, [this](const EventAlgorithmSwitch&) { algorithmSwitch(); });
}

// The subscription ends before the base closes, so a switch event can't reset a form that is being
// closed.
void TradeNewFormLogic::onClose()
{
    m_streamAlgorithmSwitch.cancel();
    LimitFormLogic::onClose();
}

qint64 TradeNewFormLogic::stockType() const
{
    return tradeForm().stockInfo ? tradeForm().stockInfo->type : 3;
}

// No stock is considered here, so the window is proposed for type 3, the same type stockType()
// falls back to. A missing algorithmState counts as off.
void TradeNewFormLogic::initUserInfo()
{
    const DBUser user = DBManager::getInstance().getUser();
    mutableTradeForm().isAlgorithm = user.algorithmState.value_or(0) == 1;
    initStartAndEndTime(3);
    update();
}

// Writes both ends of the window and leaves the redraw to the caller. AlgoTool answers with a
// start and an end; an answer of another size gives way to 09:31 to 14:55 on the current Hong Kong
// date.
void TradeNewFormLogic::initStartAndEndTime(qint64 type)
{
    TradeNewFormState& f = mutableTradeForm();
    const QDateTime at = MarketClock::hongKongNow();
    const QStringList window = AlgoTool::onInitTimeArea(type, at);
    if (window.size() == 2) {
        f.startTime = window[0];
        f.endTime = window[1];
        return;
    }
    f.startTime = AlgoTool::dateString(QDateTime(at.date(), QTime(9, 31)));
    f.endTime = AlgoTool::dateString(QDateTime(at.date(), QTime(14, 55)));
}

// Runs the same way whether the switch went on or off. The selections return to 0, while the
// stock, the typed price and quantity and the trigger price are not touched.
void TradeNewFormLogic::algorithmSwitch()
{
    TradeNewFormState& f = mutableTradeForm();
    f.isAlgorithm = DBManager::getInstance().getUser().algorithmState.value_or(0) == 1;
    f.typeIndex = 0;
    f.priceIndex = 0;
    f.marketIndex = 0;
    f.conditionIndex = 0;
    initStartAndEndTime(stockType());
    update();
}

void TradeNewFormLogic::chooseTradeType(int index)
{
    TradeNewFormState& f = mutableTradeForm();
    if (index < 0 || index >= f.typeList.size())
        return;
    f.typeIndex = index;
    // This reset also keeps Trigger on a limit price: choosePriceType refuses changes while
    // typeIndex is 3, so a market choice carried over from TWAP could not be undone there.
    f.priceIndex = 0;
    f.marketIndex = 0;
    f.conditionIndex = 0;
    initStartAndEndTime(stockType());
    // A failed request keeps the limits held before (or the defaults).
    TradeOrderApi::queryAlgoTimeConfigure(
        this, [this](const RespAlgoTimeConfigure& resp) { mutableTradeForm().algoTimeInfo = resp.data; },
        [](const BaseResponse&) {});
    update();
}

void TradeNewFormLogic::choosePriceType(int index)
{
    // A Trigger order keeps the limit price.
    if (index < 0 || index >= tradeForm().priceList.size() || tradeForm().typeIndex == 3)
        return;
    mutableTradeForm().priceIndex = index;
    update();
}

void TradeNewFormLogic::chooseMarketType(int index)
{
    if (index < 0 || index >= tradeForm().marketList.size())
        return;
    mutableTradeForm().marketIndex = index;
    update();
}

void TradeNewFormLogic::chooseConditionType(int index)
{
    if (index < 0 || index >= tradeForm().conditionList.size())
        return;
    mutableTradeForm().conditionIndex = index;
    update();
}

// The text is kept as typed, even when it is no number yet; it is read when the order is checked
// and built.
void TradeNewFormLogic::triggerPriceChange(const QString& text)
{
    mutableTradeForm().triggerPriceText = text;
    update();
}

void TradeNewFormLogic::showTime(int which)
{
    // A window time that can't be parsed opens the picker at 09:30. A closed picker without a time
    // leaves the window as it was.
    const QDateTime current = AlgoTool::parse(which == 1 ? tradeForm().endTime : tradeForm().startTime);
    const QTime initial = current.isValid() ? QTime(current.time().hour(), current.time().minute()) : QTime(9, 30);
    Navigator::current().showDialog(QString::fromLatin1(AlgoTimePickerRoute::id),
                                    AlgoTimePickerRoute::argument(initial), this,
                                    [this, which](const QVariant& answer) {
                                        if (const std::optional<QTime> t = AlgoTimePickerRoute::picked(answer))
                                            pickTime(which, *t);
                                    });
}

// Start and end are not compared here, so a reversed window can stand in the fields until
// buyAlgoJudge looks at it on placing.
void TradeNewFormLogic::pickTime(int which, const QTime& time)
{
    // Whatever date the old value held, a picked time is today's.
    const QString text = AlgoTool::dateString(QDateTime(MarketClock::calendarDay(), QTime(time.hour(), time.minute())));
    if (which != 0)
        mutableTradeForm().endTime = text;
    else
        mutableTradeForm().startTime = text;
    update();
}

void TradeNewFormLogic::afterConfigure(const StockInfo& stock)
{
    TradeNewFormState& f = mutableTradeForm();
    // Without a last price the trigger text stays as it is. Otherwise it is written with digitInt
    // decimals: 12.5 with three digits becomes "12.500".
    if (stock.lastPrice != 0)
        f.triggerPriceText = QString::number(stock.lastPrice, 'f', f.digitInt);
    // The buy form takes the asks, the sell form the bids; with fewer than two levels both
    // rival prices are the last price.
    const QList<double>& side = isBuy() ? stock.quote().askPrices : stock.quote().bidPrices;
    // Both levels come from the book or neither does: with one ask at 10.02 and a last price of
    // 10.00, both rival prices are 10.00.
    const double first = side.size() < 2 ? stock.lastPrice : side[0];
    const double second = side.size() < 2 ? stock.lastPrice : side[1];
    f.rivalPrice1 = AppTool::doubleToDouble(first, f.digitInt);
    f.rivalPrice2 = AppTool::doubleToDouble(second, f.digitInt);
    Console::print(QStringLiteral("state.rivalPrice1 = %1,state.rivalPrice2 = %2").arg(f.rivalPrice1).arg(f.rivalPrice2));
}

void TradeNewFormLogic::afterStockChosen(const StockInfo& stock)
{
    // The window is proposed when a stock is chosen; a later rules reply (a margin-rate notice
    // asks for one) leaves the window the user picked.
    initStartAndEndTime(stock.type);
}

// The cursor goes to the first field the chosen kind still needs: the trigger price for Trigger,
// the quantity when a market price leaves no price to type, otherwise the price.
FormFocus TradeNewFormLogic::focusAfterCode() const
{
    if (tradeForm().typeIndex == 3)
        return FormFocus::Trigger;
    return tradeForm().priceIndex == 1 ? FormFocus::Num : FormFocus::Price;
}

// The base input gains the price choice and both rival prices, so the checks can work with a
// market price as well as a typed one.
OrderFormInput TradeNewFormLogic::checkInput() const
{
    OrderFormInput input = LimitFormLogic::checkInput();
    input.priceIndex = tradeForm().priceIndex;
    input.marketIndex = tradeForm().marketIndex;
    input.rivalPrice1 = tradeForm().rivalPrice1;
    input.rivalPrice2 = tradeForm().rivalPrice2;
    return input;
}

void TradeNewFormLogic::clearAfterOrder()
{
    LimitFormLogic::clearAfterOrder();
    TradeNewFormState& f = mutableTradeForm();
    f.triggerPriceText.clear();
    f.priceIndex = 0;
    f.marketIndex = 0;
    f.conditionIndex = 0;
}

void TradeNewFormLogic::forgetStock()
{
    LimitFormLogic::forgetStock();
    TradeNewFormState& f = mutableTradeForm();
    f.triggerPriceText.clear();
    f.rivalPrice1 = 0;
    f.rivalPrice2 = 0;
}

// Builds the order from the state alone and checks nothing; placeAlgorithmOrder calls it after its
// checks. The stock's id travels in name as text, empty without a stock.
AlgoOrderModel TradeNewFormLogic::algoOrder() const
{
    const TradeNewFormState& f = tradeForm();
    AlgoOrderModel order;
    order.algoType = f.typeIndex;
    order.name = f.stockInfo ? QString::number(f.stockInfo->id) : QString();
    order.startTime = f.startTime;
    order.endTime = f.endTime;
    // The form counts from 0 and the order from 1: limit is 1, market is 2.
    order.priceType = f.priceIndex + 1;
    // For a market price the price field carries the rival level, "1" or "2", and not an amount. A
    // second-level choice with rivalPrice2 at 10.04 still sends "2".
    if (f.priceIndex == 1)
        order.price = f.marketIndex != 0 ? QStringLiteral("2") : QStringLiteral("1");
    else
        order.price = OrderFormInput::plainPrice(f.tradePriceText);
    // The quantity goes out as the checks read it.
    order.num = AmountText::plain(f.tradeNumText);
    order.tradeType = isBuy() ? 1 : 2;
    // TWAP and VWAP orders leave both trigger fields as the model has them by default.
    if (f.typeIndex == 3) {
        order.trigger = QString::fromLatin1(trade_new_form_logic::kTriggers[qBound(0, f.conditionIndex, 3)]);
        order.triggerPrice = OrderFormInput::plainPrice(f.triggerPriceText);
    }
    return order;
}

// Returns false just for a limit order, which is left to the caller. True means the attempt was
// dealt with here, also when it ended in a toast or a warning and nothing was sent.
bool TradeNewFormLogic::placeAlgorithmOrder()
{
    const TradeNewFormState& f = tradeForm();
    if (f.typeIndex == 0)
        return false;
    // The form shows the window's times, not its date, which was today's when they were set. Once
    // the market's day is another (a form left open overnight, a clock that came back from a wrong
    // day), what the user saw is no longer what would be sent: the window is proposed again for
    // today and the user looks at it before the order goes.
    const QDate today = MarketClock::calendarDay();
    // A time that doesn't parse has no valid date, differs from today and so is proposed again
    // too.
    if (AlgoTool::parse(f.startTime).date() != today || AlgoTool::parse(f.endTime).date() != today) {
        initStartAndEndTime(stockType());
        update();
        Overlay::current().toast(Translator::tr(QStringLiteral("算法单日期已变更")));
        return true;
    }
    // The window is checked on both sides: a sell order with its window in the past, reversed,
    // or a Trigger without its trigger price would be refused by the server at best.
    const BuyManager::AlgoWindow window{f.typeIndex, f.triggerPriceText, f.startTime, f.endTime, stockType(), f.digitInt};
    const OrderCheck check = BuyManager::buyAlgoJudge(window, MarketClock::hongKongNow());
    if (!check.passes()) {
        Overlay::current().toast(check.refusal->text());
        return true;
    }
    const qint64 quantity = BuyingPower::quantityOf(f.tradeNumText);
    // The quantity is held against the slice limits for this window and kind. The warning takes
    // its limit from sliceRule with the same algoTimeInfo, so the number shown belongs to the
    // rules that were applied.
    if (!AlgoTool::getTWapSubOrdersNum(f.algoTimeInfo, f.endTime, f.startTime, stockType(), quantity, f.typeIndex)) {
        const qint64 limit = AlgoTool::sliceRule(f.algoTimeInfo, f.typeIndex).limit;
        Navigator::current().showDialog(QString::fromLatin1(TradeNumWarnRoute::id), TradeNumWarnRoute::argument(limit),
                                        this, [](const QVariant&) {});
        return true;
    }
    AlgoDialogModel model;
    model.typeIndex = f.typeIndex;
    model.typeText = f.typeList.value(f.typeIndex);
    model.stockName = f.stockInfo ? f.stockInfo->name : QString();
    model.stockCode = f.stockInfo ? f.stockInfo->code : QString();
    model.directionText = Translator::trArgs(QStringLiteral("买卖方向括号"),
                                             {Translator::tr(isBuy() ? QStringLiteral("买") : QStringLiteral("卖"))});
    // This price feeds the amount line only. A market choice replaces it with the rival price of
    // the chosen level, since the typed text doesn't apply then.
    double price = AppTool::stringToDouble(f.tradePriceText, f.digitInt);
    if (f.priceIndex == 1) {
        model.priceText = Translator::tr(f.marketList.value(f.marketIndex != 0 ? 1 : 0));
        price = f.marketIndex != 0 ? f.rivalPrice2 : f.rivalPrice1;
    } else {
        model.priceText = OrderFormInput::plainPrice(f.tradePriceText);
    }
    model.numText = Translator::trArgs(QStringLiteral("股数带单位"), {trade_new_form_logic::grouped(quantity)});
    model.amountText = TradeOrderModel::amountText(price, quantity, f.currency, f.exchangeRate, f.digitInt);
    if (f.typeIndex == 3) {
        model.triggerText = Translator::tr(f.conditionList.value(f.conditionIndex));
        model.triggerPriceText = OrderFormInput::plainPrice(f.triggerPriceText);
    }
    // What is sent is what the confirmation showed.
    const AlgoOrderModel order = algoOrder();
    // The order and the stock code are copied into the callback, so edits made while the dialog is
    // open can't change what was confirmed.
    const QString code = chosenCode();
    Navigator::current().showDialog(QString::fromLatin1(AlgoOrderRoute::id), AlgoOrderRoute::argument(model, isBuy()),
                                    this, [this, order, code](const QVariant& answer) {
                                        // A confirmation counts only while the form still holds
                                        // the same stock; after a change of stock the answer is
                                        // dropped without sending.
                                        if (answer.toBool() && code == chosenCode())
                                            submitAlgoOrder(order, code);
                                    });
    return true;
}

// Both replies take the loading overlay down, and a failure leaves the fields filled for another
// try. After a success the order list is told to reload even if the form has moved on.
void TradeNewFormLogic::submitAlgoOrder(const AlgoOrderModel& order, const QString& code)
{
    Overlay::current().showLoading();
    TradeOrderApi::algoOrderTrade(
        this, order,
        [this, code](const BaseResponse&) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(Translator::tr(QStringLiteral("算法单提交成功！")));
            // The kind and the window stay for the next order; the inputs empty.
            if (code == chosenCode()) {
                clearAfterOrder();
                addStockOptional();
            }
            publish(EventAlgoListRefresh{});
            update();
        },
        [](const BaseResponse& failure) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(failure.msg);
        });
}
