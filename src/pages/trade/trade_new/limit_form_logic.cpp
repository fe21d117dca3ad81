/*
 * Drives a limit-order form from the choice of a stock to the server's answer on the order.
 * Choosing a stock clears what belonged to the previous one, then requests its trading rules and a
 * price snapshot; live quotes keep the figures current afterwards. Edits, steps and keys write the
 * field texts and then call the hooks through which the buy or sell side recounts. placeOrder
 * checks the fields, asks for confirmation, and send() passes the order to the socket. Replies
 * arrive late, so each one is compared with the chosen code before it touches the form.
 */
#include "pages/trade/trade_new/limit_form_logic.h"

#include <utility>

#include "common/amount_text.h"
#include "common/app_tool.h"
#include "common/controls/field_input_rule.h"
#include "common/quote_fields.h"
#include "common/stock_universe.h"
#include "common/stock_watch_list.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/trade/trade_new/manager/buying_power.h"
#include "pages/trade/trade_new/manager/form_keys.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/quote_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/common/quote_stamp.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/http/base_response.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/socket_reply.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translator.h"

namespace {
namespace limit_form_logic {
// The trading server's reply frame: a 16-byte header before the OrderResp.
constexpr int kReplyHeader = 16;

// Type 1 maps to 5, type 3 to 2, and every other type to 6.
qint64 businTypeOf(const StockInfo& stock)
{
    if (stock.type == 1)
        return 5;
    return stock.type == 3 ? 2 : 6;
}

QString withSeparators(qint64 value)
{
    return AppTool::formatMoney(value);
}
}  // namespace limit_form_logic
}  // namespace

LimitFormLogic::LimitFormLogic(QString openerCode, QObject* parent)
    : BaseLogic(parent), m_openerCode(std::move(openerCode))
{
}

LimitFormLogic::~LimitFormLogic() = default;

void LimitFormLogic::onInit()
{
    // This hears the quotes of all subscribed stocks; handleMarket picks out the chosen one.
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) { handleMarket(event.quote); });
    // A changed margin rate runs the full configuration again, so on the buy side the number
    // returns to the minimum quantity of the rules.
    m_streamMarginRate =
        ::subscribe<EventPositionRefreshRate>(this, [this](const EventPositionRefreshRate&) { getMinChange(); });
    initUserInfo();
}

void LimitFormLogic::onReady()
{
    // Each form starts with the opener's stock, whatever the other form chose meanwhile.
    if (!m_openerCode.isEmpty())
        clickStock(m_openerCode);
}

void LimitFormLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamMarginRate.cancel();
}

void LimitFormLogic::initUserInfo()
{
    mutableForm().accountNo = DBManager::getInstance().getTradeAccount(3).accountNo;
    update();
}

QString LimitFormLogic::chosenCode() const
{
    // Empty without a stock, so a late reply for a real code never matches a form that has none.
    return form().stockInfo ? form().stockInfo->innerCode : QString();
}

void LimitFormLogic::getStockData(const QString& innerCode)
{
    // chooseStock ignores an unknown code silently, so the test is repeated here to keep
    // stockChosen from being emitted for it.
    if (!StockUniverse::current().stock(innerCode))
        return;
    chooseStock(innerCode);
    Q_EMIT stockChosen(innerCode);
}

void LimitFormLogic::clickStock(const QString& innerCode)
{
    // Takes a stock handed in from outside, such as from the trade screen, and emits no
    // stockChosen, so the choice is not echoed to where it came from.
    chooseStock(innerCode);
}

void LimitFormLogic::chooseStock(const QString& innerCode)
{
    const StockRef stock = StockUniverse::current().stock(innerCode);
    if (!stock)
        return;
    // Compared while the old stock is still in place. Choosing the same stock again keeps the
    // typed price and number until the rules reply arrives.
    if (innerCode != chosenCode())
        forgetStock();
    mutableForm().stockInfo = stock;
    mutableForm().stockCodeText = stock->name;
    mutableForm().showCode = true;
    getStockTick();
}

void LimitFormLogic::forgetStock()
{
    LimitFormState& f = mutableForm();
    // With the rules gone, checkInput() hands the judges no rules at all instead of those of the
    // previous stock.
    f.changeModel.reset();
    f.tradePriceText.clear();
    f.tradeNumText.clear();
    f.partIndex = -1;
    f.isWarn = false;
}

void LimitFormLogic::getStockTick()
{
    getMinChange();
    // A stock must be chosen before this runs, as it is dereferenced at once; chooseStock sets it
    // first. The copy keeps the stock alive for the rest of the method.
    const StockRef stock = form().stockInfo;
    afterStockChosen(*stock);
    ReqStockTick request;
    request.businType = limit_form_logic::businTypeOf(*stock);
    // The request takes a list of codes, so even a single one is followed by a comma.
    request.contractNo = stock->innerCode + QLatin1Char(',');
    const QString code = stock->innerCode;
    MarketApi::getStockTick(
        this, request,
        [this, code](const RespStockTick& reply) {
            // A snapshot of a stock chosen before the present one belongs to that stock only.
            if (code != chosenCode())
                return;
            // The code is tested before takeSnapshot, so an entry of another stock neither changes
            // the figures nor reaches the day record that later quotes are judged by.
            for (const TickInfo& tick : reply.data) {
                if (tick.contractNo1 == code
                    && m_quoteDays.takeSnapshot(*form().stockInfo, QuoteStamp::toMillis(tick.tapidtstamp, TZDataUtil::marketZone())))
                    applyTick(tick);
            }
            update();
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, true);
}

void LimitFormLogic::getMinChange()
{
    // The figures are zeroed at once, so the old ones do not stand beside the stock while its
    // rules are still on the way.
    resetFigures();
    update();
    requestRules(RulesUse::Configure, [this](const MinChangeModel& rules) {
        applyRules(rules);
        update();
    });
}

void LimitFormLogic::requestRules(RulesUse use, std::function<void(const MinChangeModel&)> apply)
{
    // Without a stock the checks keep answering "请选择股票"; a request would only fetch rules
    // that nothing could be configured with.
    const StockRef stock = form().stockInfo;
    if (!stock)
        return;
    ReqMinChange request;
    request.id = QString::number(stock->id);
    const QString code = stock->innerCode;
    // Separate slots keep a recount from displacing a configuration in flight, and the other way
    // round.
    const QString slot = use == RulesUse::Configure ? QStringLiteral("rules") : QStringLiteral("recount");
    // Two filters apply: the slot lets only the newest request of its kind through, and the code
    // test covers what the slot cannot. If a recount for stock A is pending when B is chosen, B's
    // configuration runs in the other slot, and A's late reply is dropped because the codes
    // differ.
    const std::function<void(const MinChangeModel&)> latest = m_rulesSequence.latestOnly<const MinChangeModel&>(
        this, slot, std::function<void(const MinChangeModel&)>([this, code, apply](const MinChangeModel& rules) {
            // The reply names no stock: it is taken only while the stock it was asked for is
            // still the chosen one.
            if (code == chosenCode())
                apply(rules);
        }));
    if (use == RulesUse::Configure) {
        TradeOrderApi::getMinChange(this, request, latest, {});
        return;
    }
    // The endpoint keeps one newest-wins slot of its own per asker: a recount sent through it
    // would drop the configuration of a stock chosen just before. The recount reads its reply here.
    TradeOrderApi::getMinChange2(
        this, request,
        [latest, code](const BaseResponse& reply) {
            // Stays empty when the reply itself reports a failure; fromJson gets it to fill in
            // when the data cannot be read. In both cases the form keeps its present figures and
            // only the console hears of it.
            QString why;
            const std::optional<MinChangeModel> rules =
                reply.isOk() ? MinChangeModel::fromJson(reply.data.toObject(), &why) : std::nullopt;
            if (rules)
                latest(*rules);
            else
                Console::print(QStringLiteral("rules of %1 for the recount unreadable: %2").arg(code, why));
        },
        {});
}

void LimitFormLogic::applyTick(const TickInfo& tick)
{
    // The snapshot's fields, an empty book side as one level at 0, as every quote screen takes them.
    QuoteFields::fromTick(*mutableForm().stockInfo, tick);
}

void LimitFormLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    // Without a stock there is nothing to write to, and the stock is dereferenced just below.
    if (!form().stockInfo || QString::fromStdString(quote.contractno1()) != chosenCode())
        return;
    StockInfo& stock = *mutableForm().stockInfo;
    // A late quote of the day before, a stamp of a day to come or one older than the one shown
    // changes no figure.
    if (!m_quoteDays.takeQuote(stock, QuoteStamp::toMillis(quote.tapidtstamp(), TZDataUtil::marketZone())))
        return;
    stock.lastPrice = quote.qlastprice();
    stock.riseNum = quote.qchangevalue();
    stock.risePercent = quote.qchangerate();
    StockInfo::Quote& part = stock.editQuote();
    part.preClosePrice = quote.qpreclosingprice();
    part.limitUpPrice = quote.qlimitupprice();
    part.limitDownPrice = quote.qlimitdownprice();
    // Generic because the prices and the quantities may come in different number types; both
    // become doubles. An empty side becomes a single zero level, so a reader of the first level
    // finds one.
    const auto copy = [](const auto& from) {
        QList<double> out;
        for (const auto v : from)
            out.append(static_cast<double>(v));
        return out.isEmpty() ? StockInfo::oneZero() : out;
    };
    part.bidPrices = copy(quote.qbidprice());
    part.bidQtys = copy(quote.qbidqty());
    part.askPrices = copy(quote.qaskprice());
    part.askQtys = copy(quote.qaskqty());
    // The price field is left alone: a live quote never overwrites what the user typed.
    update();
}

void LimitFormLogic::configureStockInfo()
{
    LimitFormState& f = mutableForm();
    if (!f.stockInfo)
        return;
    const StockInfo& stock = *f.stockInfo;
    // A missing stock type counts as 0 and falls through to the market test. Stock type 6 has 3
    // decimals even when type is 3; otherwise type 3 has 2 and the rest have 3.
    if (stock.stockType.value_or(0) == 6)
        f.digitInt = 3;
    else
        f.digitInt = stock.type == 3 ? 2 : 3;
    // Uses the decimals set just above: a last price of 12.5 with 3 decimals reads 12.500. A price
    // of 0 leaves the field as it was, which is empty after a change of stock.
    if (stock.lastPrice != 0)
        f.tradePriceText = QString::number(stock.lastPrice, 'f', f.digitInt);
    f.stockCodeText = stock.name;
    f.showCode = true;
    // Called once the decimals and texts stand, so an override can build on them.
    afterConfigure(stock);
    update();
}

void LimitFormLogic::afterConfigure(const StockInfo&)
{
}

void LimitFormLogic::codeAndNameChange(const QString& text)
{
    // Typing changes only the text; the chosen stock stays in force until another one is picked.
    mutableForm().stockCodeText = text;
    mutableForm().showCode = false;
    update();
}

void LimitFormLogic::setSearchList(const QList<StockRef>& list)
{
    // Stored without an update(); keyDown takes the first entry when its key chooses from the
    // list.
    mutableForm().searchList = list;
}

void LimitFormLogic::priceChange(const QString& text)
{
    // The text goes in before the hook, which recounts from the form's fields.
    mutableForm().tradePriceText = text;
    afterPriceChange();
    update();
}

void LimitFormLogic::numberChange(const QString& text)
{
    // Only digits count; what is left is grouped again, and nothing stays nothing.
    QString digits;
    // Separators, letters, signs and decimal points are all dropped: "1,20x0" leaves "1200".
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    // A count past the largest would read as 0: the field keeps what it held.
    if (!holdsQuantity(digits)) {
        // The refresh puts the held number back over the text just typed.
        update();
        return;
    }
    mutableForm().tradeNumText = digits.isEmpty() ? QString() : limit_form_logic::withSeparators(BuyingPower::quantityOf(digits));
    afterNumberChange();
    update();
}

bool LimitFormLogic::holdsQuantity(const QString& figure)
{
    const QString digits = AmountText::plain(figure);
    // An empty figure passes, so the field can be cleared; otherwise the digits must be carried
    // exactly as a whole number.
    return digits.isEmpty() || FieldInputRule::carriedAsNumber(digits, 0);
}

void LimitFormLogic::applyStep(const StepOutcome& outcome, bool priceField)
{
    if (outcome.notice)
        Overlay::current().toast(outcome.notice->text());
    // The text is taken over even when the step failed, so a judge can refuse a step and still
    // correct the field; the notice is independent of both.
    if (outcome.fieldText) {
        if (priceField)
            mutableForm().tradePriceText = *outcome.fieldText;
        else
            mutableForm().tradeNumText = *outcome.fieldText;
    }
    // A failed step skips the hooks, so the dependent figures are not recounted.
    if (!outcome.ok) {
        update();
        return;
    }
    if (priceField)
        afterPriceChange();
    else
        afterNumberChange();
    update();
}

void LimitFormLogic::pricePlusOrReduce(bool up)
{
    applyStep(priceStep(up), true);
}

void LimitFormLogic::numberPlusOrReduce(bool up)
{
    applyStep(numberStep(up), false);
}

std::optional<FormFocus> LimitFormLogic::keyDown(FormFocus focus, int key)
{
    // The result is the field that takes the focus next; nullopt means the form has no use for the
    // key.
    const FormKeys::Action action = FormKeys::actionOf(focus, key);
    switch (action) {
    case FormKeys::Action::None:
        return std::nullopt;
    case FormKeys::Action::Move:
        // The code field asks the host form where to go, while the other fields follow the fixed
        // tab order.
        return focus == FormFocus::Code ? focusAfterCode() : FormKeys::nextOnTab(focus);
    // Moving onto a quick button also presses it, so its share is in the number field before the
    // focus arrives.
    case FormKeys::Action::MoveAndTakePart: {
        const FormFocus next = FormKeys::nextOnTab(focus);
        switchPartIndex(FormKeys::partIndexOf(next));
        return next;
    }
    case FormKeys::Action::PlaceOrder:
        placeOrder();
        return focusAfterOrderKey();
    case FormKeys::Action::ChooseFirst:
        // Goes through getStockData, not clickStock, so stockChosen tells the listeners of the
        // choice.
        if (!form().searchList.isEmpty())
            getStockData(form().searchList.first()->innerCode);
        return focusAfterOrderKey();
    case FormKeys::Action::StepUp:
    case FormKeys::Action::StepDown: {
        const bool up = action == FormKeys::Action::StepUp;
        // Only the number field steps the quantity; from any other field that yields a step, the
        // price moves.
        if (focus == FormFocus::Num)
            numberPlusOrReduce(up);
        else
            pricePlusOrReduce(up);
        return focus;
    }
    }
    return std::nullopt;
}

OrderFormInput LimitFormLogic::checkInput() const
{
    OrderFormInput input;
    input.rules = form().changeModel;
    // The raw texts are passed on, so the judges can tell an empty field from a typed zero.
    input.priceText = form().tradePriceText;
    input.numText = form().tradeNumText;
    input.digitInt = form().digitInt;
    return input;
}

QString LimitFormLogic::getEndPopPrice() const
{
    // Parsed the same way as in placeOrder, so the amount in the confirmation rests on the price
    // and quantity that are sent.
    const double price = AppTool::stringToDouble(form().tradePriceText, form().digitInt);
    return TradeOrderModel::amountText(price, BuyingPower::quantityOf(form().tradeNumText), form().currency,
                                       form().exchangeRate, form().digitInt);
}

TradeOrderModel LimitFormLogic::orderModel() const
{
    const qint64 quantity = BuyingPower::quantityOf(form().tradeNumText);
    // The model's field names do not fit what they carry here: id holds the stock's name, bankUser
    // its code, bankAccount the price, bankName the quantity with its unit and swiftCode the total
    // amount. The confirmation dialog must read them in that sense.
    TradeOrderModel model;
    model.id = form().stockInfo ? form().stockInfo->name : QString();
    model.bankUser = form().stockInfo ? form().stockInfo->code : QStringLiteral("0");
    model.bankAccount = form().tradePriceText;
    // The buy side shows the plain digits, the sell side groups them.
    model.bankName = Translator::trArgs(QStringLiteral("股数带单位"),
                                        {groupsConfirmQuantity() ? limit_form_logic::withSeparators(quantity) : QString::number(quantity)});
    model.swiftCode = getEndPopPrice();
    return model;
}

void LimitFormLogic::clearAfterOrder()
{
    // The stock and its rules stay, so another order for the same stock can be typed straight
    // away.
    LimitFormState& f = mutableForm();
    f.tradeNumText.clear();
    f.tradePriceText.clear();
    f.partIndex = -1;
}

void LimitFormLogic::placeOrder()
{
    // The check comes first for both kinds of order, and refusal is read only when it did not
    // pass.
    const OrderCheck check = orderCheck();
    if (!check.passes()) {
        Overlay::current().toast(check.refusal->text());
        return;
    }
    // True means the host form has taken the order over as an algorithm order, and the limit path
    // ends here.
    if (placeAlgorithmOrder())
        return;
    // What is sent is what the confirmation showed, even if the fields change behind it.
    const qint64 quantity = BuyingPower::quantityOf(form().tradeNumText);
    const double price = AppTool::stringToDouble(form().tradePriceText, form().digitInt);
    const QString code = chosenCode();
    Navigator::current().showDialog(QString::fromLatin1(TradeConfirmRoute::id),
                                    TradeConfirmRoute::argument(orderModel(), isBuy()), this,
                                    [this, quantity, price, code](const QVariant& answer) {
                                        // An answer other than true sends nothing, and neither
                                        // does a confirmation given after the stock was changed
                                        // behind the dialog, since the captured figures belong to
                                        // the former one.
                                        if (answer.toBool() && code == chosenCode())
                                            send(quantity, price);
                                    });
}

void LimitFormLogic::addStockOptional()
{
    if (!form().stockInfo)
        return;
    StockWatchList::addAfterOrder(this, form().stockInfo->id, form().stockInfo->innerCode);
}

void LimitFormLogic::send(qint64 quantity, double price)
{
    // The check has refused such a quantity already; nothing is ever sent cut to another one.
    if (quantity <= 0 || !StockSocketOrderInfo::carriesQuantity(quantity))
        return;
    const StockInfo& stock = *form().stockInfo;
    const qint64 userId = PrefKeys::userId.get();
    StockSocketOrderInfo order;
    order.stockId = stock.id;
    // The narrowing to int loses nothing, because the guard above let through only quantities the
    // order can carry.
    order.orderQty = static_cast<int>(quantity);
    order.orderPrice = price;
    order.unitId = userId;
    order.operatorNo = userId;
    order.orderDirection = isBuy() ? StockSocketOrderInfo::kBuy : StockSocketOrderInfo::kSell;
    order.orderType = StockSocketOrderInfo::kOrderTypeForm;
    // Shown before sending, as onOrderReply takes it down again.
    Overlay::current().showLoading();
    // Runs at sending time without waiting for the server, so it happens for an order that is
    // later refused as well.
    addStockOptional();
    SocketManager::getInstance().sendMessage(StockOrderSendData(order), this,
                                             [this](const SocketReply& reply) { onOrderReply(reply); });
}

void LimitFormLogic::onOrderReply(const SocketReply& reply)
{
    // Dismissed ahead of every early return, so no outcome leaves the loading indicator standing.
    Overlay::current().dismissLoading();
    // Any other outcome has been reported by the socket itself; a result that is not known is
    // never taken for success, and the fields stay for the user to check the orders.
    if (reply.kind != SocketReplyKind::Answered)
        return;
    OrderResp resp;
    // The size is tested first, so the length passed on cannot be negative: a 10-byte frame is
    // refused, while a 20-byte one has its last 4 bytes parsed.
    if (reply.frame.size() < limit_form_logic::kReplyHeader
        || !resp.ParseFromArray(reply.frame.constData() + limit_form_logic::kReplyHeader, int(reply.frame.size() - limit_form_logic::kReplyHeader))) {
        Overlay::current().toast(Translator::tr(QStringLiteral("委托结果未知")));
        return;
    }
    // On a refusal the server's own message is shown and the fields stay filled, so the order can
    // be corrected and placed again.
    if (resp.errorcode() != 0) {
        Overlay::current().toast(QString::fromStdString(resp.errormsg()));
        return;
    }
    Overlay::current().toast(Translator::tr(QStringLiteral("委托请求成功")));
    // A virtual call: the buy side also zeroes its buying power and margin money here.
    clearAfterOrder();
    update();
}
