#include "pages/stock/stock_logic.h"

#include <utility>

#include <QDateTime>

#include "pages/stock/quote_stamp.h"
#include "pages/stock/stock_buttons.h"
#include "pages/stock/stock_chart_tabs.h"
#include "pages/stock/stock_quote_merge.h"
#include "pages/stock/stock_watch_list.h"
#include "services/api/market_api.h"
#include "services/bean/quote_routing_key.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translator.h"

namespace {

constexpr int kStockPage = 2;
// Group 3 of the server's watch list holds stocks.
constexpr qint64 kStockGroup = 3;

const QString kTick = QStringLiteral("tick");
const QString kMembership = QStringLiteral("membership");
const QString kMembershipChange = QStringLiteral("membership_change");
const QString kTradeTime = QStringLiteral("trade_time");
const QString kKLine = QStringLiteral("kline");
const QString kMinute = QStringLiteral("minute");

void toastMsg(const BaseResponse& reply)
{
    Overlay::current().toast(reply.msg);
}

// "isDelay" and the delayed-quote badge: quotes are delayed while the preference is true.
bool quotesDelayed()
{
    return PrefKeys::isDelayMarket.get();
}

ReqOptional membershipRequest(const StockInfo& stock)
{
    ReqOptional request;
    request.types = kStockGroup;
    request.id = QString::number(stock.id);
    return request;
}

}  // namespace

StockLogic::StockLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.showOptionalListBtn = StockButtons::showOptionalList(true);
    m_state.showStockDetailBtn = StockButtons::showStockDetail(true);
    m_state.isOptionalBtn = StockButtons::isOptional(false);
    m_state.fullScreenBtn = StockButtons::fullScreen(false);
    m_state.kChartType = StockChartTabs::titles(false);
}

StockLogic::~StockLogic()
{
    QObject::disconnect(m_keysCleared);
}

void StockLogic::onInit()
{
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) { handleMarket(event.quote); });
    m_streamChooseStock =
        ::subscribe<EventChooseStock>(this, [this](const EventChooseStock& event) { onChooseStock(event); });
    m_streamPageView =
        ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) { onPageView(event); });
    m_streamMQConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) { onMQConnected(); });
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
    // A list screen's subscription replaces every market key, the shown stock's too: without its
    // key again the page's quotes would stop until the stock is chosen anew.
    m_keysCleared = connect(&MQManager::getInstance(), &MQManager::marketKeysCleared, this, [this] { addShownKey(); });
}

void StockLogic::onClose()
{
    m_streamChooseStock.cancel();
    m_streamMarket.cancel();
    m_streamPageView.cancel();
    m_streamMQConnected.cancel();
    m_streamLanguage.cancel();
    QObject::disconnect(m_keysCleared);
}

StockLogic::Tag StockLogic::begin(const QString& kind)
{
    Tag tag;
    tag.ticket = m_replies.begin(this, kind);
    tag.innerCode = m_state.stock ? m_state.stock->innerCode : QString();
    tag.tab = m_state.kChartSelectedType;
    tag.isIndex = m_state.isIndex;
    return tag;
}

bool StockLogic::stillShown(const QString& kind, const Tag& tag)
{
    const bool newest = m_replies.finish(this, kind, tag.ticket);
    const bool shown = m_state.stock && m_state.stock->innerCode == tag.innerCode;
    if (!newest || !shown)
        Console::print(QStringLiteral("stock: dropped a %1 reply of %2 (%3)")
                           .arg(kind, tag.innerCode, newest ? QStringLiteral("another stock is shown")
                                                            : QStringLiteral("a newer request was made")));
    return newest && shown;
}

bool StockLogic::stillShownOnTab(const QString& kind, const Tag& tag)
{
    if (!stillShown(kind, tag))
        return false;
    if (tag.tab == m_state.kChartSelectedType && tag.isIndex == m_state.isIndex)
        return true;
    Console::print(QStringLiteral("stock: dropped a %1 reply of %2 (another chart tab is shown)").arg(kind, tag.innerCode));
    return false;
}

void StockLogic::onChooseStock(const EventChooseStock& event)
{
    if (event.onlyIfNoneShown && m_state.stock)
        return;
    m_state.isIndex = event.isIndex;
    m_state.stock = event.stock;
    if (m_state.isActive)
        reload(event.isIndex);
    else
        update();
}

void StockLogic::onPageView(const EventPageViewChange& event)
{
    if (event.page != kStockPage) {
        m_state.isActive = false;
        return;
    }
    if (m_state.isActive)
        return;
    m_state.isActive = true;
    if (m_watchList) {
        if (m_watchList->hasStocks())
            m_watchList->subscribe();
        else
            m_watchList->getOptionalList();
    }
    reload(m_state.isIndex);
}

void StockLogic::onMQConnected()
{
    if (!m_state.isActive)
        return;
    if (m_watchList)
        m_watchList->subscribe();
    addShownKey();
}

void StockLogic::addShownKey()
{
    if (m_state.stock)
        MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(m_state.stock->type, m_state.stock->innerCode));
}

void StockLogic::reload(bool isIndex)
{
    if (m_state.stock)
        onStockClick(*m_state.stock, isIndex, true);
}

void StockLogic::onStockClick(const StockInfo& stock, bool isIndex, bool reload)
{
    if (m_state.stock && m_state.stock->innerCode == stock.innerCode && !reload)
        return;
    m_state.isIndex = isIndex;
    m_state.kChartType = StockChartTabs::titles(isIndex);
    MQManager::getInstance().addRoutingKey(QuoteRoutingKey::forStock(stock.type, stock.innerCode));
    // The argument may be the shown record itself.
    const StockInfo chosen = stock;
    m_state.stock = chosen;
    initDelay();
    m_state.decimals = StockChartTabs::chartDecimals(chosen.type, chosen.stockType.value_or(0));
    m_state.detailList.clear();
    m_state.detailAdded = 0;
    m_minuteReloadDay = QDate();
    m_unreadableTimeLogged = false;
    getStockTick(chosen.innerCode);
    isStockOptional();
    m_state.tradingTime.clear();
    m_state.sessionTable = SessionTable();
    m_state.minuteParamInfo.reset();
    m_state.kLineParamInfo.reset();
    m_state.respStockKLine.reset();
    m_state.respStockMinute.reset();
    getTradeTime();
    changeKChartType(reload ? m_state.kChartSelectedType : StockChartTabs::kMinuteTab);
    update();
}

void StockLogic::getStockTick(const QString& innerCode)
{
    if (!m_state.stock)
        return;
    ReqStockTick request;
    request.businType = StockChartTabs::businessType(m_state.stock->type);
    request.contractNo = innerCode + QLatin1Char(',');
    const Tag tag = begin(kTick);
    MarketApi::getStockTick(
        this, request,
        [this, tag](const RespStockTick& reply) {
            if (!stillShown(kTick, tag))
                return;
            StockInfo& stock = *m_state.stock;
            for (const TickInfo& row : reply.data) {
                if (row.contractNo1 != stock.innerCode)
                    continue;
                stock.lastPrice = row.qLastPrice;
                stock.riseNum = row.qChangeValue;
                stock.risePercent = row.qChangeRate;
                stock.bidPrices = row.qBidPrice;
                stock.bidQtys.clear();
                for (qint64 qty : row.qBidQty)
                    stock.bidQtys.append(static_cast<double>(qty));
                stock.askPrices = row.qAskPrice;
                stock.askQtys.clear();
                for (qint64 qty : row.qAskQty)
                    stock.askQtys.append(static_cast<double>(qty));
                // A row without a total leaves none, as the server meant.
                stock.totalQty = row.qTotalQty.value_or(0);
                stock.preClosePrice = row.qPreClosingPrice;
                stock.openPrice = row.qOpeningPrice;
                stock.highPrice = row.qHighPrice;
                stock.lowPrice = row.qLowPrice;
                stock.limitUpPrice = row.qLimitUpPrice;
                stock.limitDownPrice = row.qLimitDownPrice;
                stock.quoteTime = row.tapidtstamp;
                stock.averagePrice = row.qAveragePrice;
                stock.entrustRate = row.qEntrustRate.value_or(0);
                stock.turnoverRatio = row.qTurnoverRatio.value_or(0);
                stock.totalTurnover = row.qTotalTurnover.value_or(0);
                stock.volRatio = row.qVolRatio.value_or(0);
                stock.amplitude = row.qAmplitude.value_or(0);
                stock.circulationAmount = row.qCirculationAmount;
                stock.moneyType = row.qMoneyType;
            }
            update(StockState::kPartQuote);
        },
        [this, tag](const BaseResponse& failure) {
            if (stillShown(kTick, tag))
                toastMsg(failure);
        },
        true);
}

void StockLogic::isStockOptional()
{
    if (!m_state.stock)
        return;
    const Tag tag = begin(kMembership);
    MarketApi::isStockOptional(
        this, membershipRequest(*m_state.stock),
        [this, tag](const BaseResponse& reply) {
            if (!stillShown(kMembership, tag))
                return;
            m_state.isOptionalBtn.selected = reply.data.isBool() && reply.data.toBool();
            update(StockState::kPartButtons);
        },
        {});
}

void StockLogic::isOptionalBtnClick()
{
    if (m_state.isOptionalBtn.selected)
        deleteStockOptional();
    else
        addStockOptional();
}

void StockLogic::addStockOptional()
{
    changeMembership(true);
}

void StockLogic::deleteStockOptional()
{
    changeMembership(false);
}

void StockLogic::changeMembership(bool add)
{
    if (!m_state.stock)
        return;
    const Tag tag = begin(kMembershipChange);
    const auto done = [this, tag, add](const BaseResponse&) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(Translator::tr(add ? QStringLiteral("添加自选成功") : QStringLiteral("删除自选成功")));
        if (m_watchList)
            m_watchList->getOptionalList();
        // The button shows the shown stock; a change made for another one leaves it be.
        m_replies.finish(this, kMembershipChange, tag.ticket);
        if (m_state.stock && m_state.stock->innerCode == tag.innerCode) {
            m_state.isOptionalBtn.selected = add;
            update(StockState::kPartButtons);
        }
    };
    if (add)
        MarketApi::addStockOptional(this, membershipRequest(*m_state.stock), done, {});
    else
        MarketApi::deleteStockOptional(this, membershipRequest(*m_state.stock), done, {});
}

void StockLogic::initDelay()
{
    const bool show = quotesDelayed() && m_state.stock && m_state.stock->marketNo != QLatin1String("101")
                      && m_state.stock->marketNo != QLatin1String("102");
    if (show == m_state.showDelay)
        return;
    m_state.showDelay = show;
    update(StockState::kPartDelay);
}

void StockLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    if (!m_state.stock)
        return;
    const std::string& contract = quote.contractno1();
    if (m_state.stock->innerCode != QLatin1StringView(contract.data(), qsizetype(contract.size())))
        return;
    const StockQuoteMerge::Result result = StockQuoteMerge::apply(m_state, quote, m_feed);
    update(StockState::kPartQuote);
    if (result.detailAdded)
        update(StockState::kPartDetail);
    if (result.kLineChanged || result.minute == StockChartFeed::MinuteUpdate::Changed)
        update(StockState::kPartChart);
    if (result.unreadableTime && !std::exchange(m_unreadableTimeLogged, true))
        Console::print(QStringLiteral("stock: quote time \"%1\" of %2 does not read; the charts keep still")
                           .arg(m_state.stock->quoteTime, m_state.stock->innerCode));
    if (result.minute == StockChartFeed::MinuteUpdate::NextDay) {
        // Every quote of the new day says so until the new minute data is in: one reload serves.
        const std::optional<QDate> day = QuoteStamp::toDate(m_state.stock->quoteTime);
        if (day && *day != m_minuteReloadDay) {
            m_minuteReloadDay = *day;
            changeKChartType(StockChartTabs::kMinuteTab);
        }
    }
}

void StockLogic::showOptionalListBtnClick()
{
    m_state.showOptionalListBtn.selected = !m_state.showOptionalListBtn.selected;
    StockButtons::titleOptionalList(m_state.showOptionalListBtn);
    update(StockState::kPartButtons);
}

void StockLogic::showStockDetailBtnClick()
{
    m_state.showStockDetailBtn.selected = !m_state.showStockDetailBtn.selected;
    StockButtons::titleStockDetail(m_state.showStockDetailBtn);
    update(StockState::kPartButtons);
}

void StockLogic::fullScreenBtnClick()
{
    m_state.fullScreenBtn.selected = !m_state.fullScreenBtn.selected;
    m_state.showOptionalListBtn.selected = !m_state.fullScreenBtn.selected;
    m_state.showStockDetailBtn.selected = !m_state.fullScreenBtn.selected;
    StockButtons::titleOptionalList(m_state.showOptionalListBtn);
    StockButtons::titleStockDetail(m_state.showStockDetailBtn);
    StockButtons::titleFullScreen(m_state.fullScreenBtn);
    update(StockState::kPartButtons);
}

void StockLogic::changeLanguage()
{
    m_state.kChartType = StockChartTabs::titles(m_state.isIndex);
    update(StockState::kPartTabs);
}

void StockLogic::changeKChartType(int tab)
{
    m_state.kChartSelectedType = tab;
    update(StockState::kPartTabs);
    if (tab == StockChartTabs::kMinuteTab)
        getMinuteData();
    else if (const int klineType = StockChartTabs::klineType(tab, m_state.isIndex))
        getKLineData(klineType);
}

void StockLogic::getKLineData(int klineType)
{
    if (!m_state.stock)
        return;
    ReqStockKLine request;
    request.businType = StockChartTabs::businessType(m_state.stock->type);
    request.contractNo = m_state.stock->innerCode;
    request.klineType = klineType;
    request.limit = 200;
    const Tag tag = begin(kKLine);
    MarketApi::getKLineData(
        this, request,
        [this, tag](const RespStockKLine& reply) {
            if (!stillShownOnTab(kKLine, tag))
                return;
            m_state.respStockKLine = reply;
            if (m_feed.setKLineData(m_state))
                update(StockState::kPartChart);
        },
        [this, tag](const BaseResponse& failure) {
            if (stillShownOnTab(kKLine, tag))
                toastMsg(failure);
        });
}

void StockLogic::getMinuteData()
{
    if (!m_state.stock)
        return;
    ReqStockMinute request;
    request.businType = StockChartTabs::businessType(m_state.stock->type);
    request.contractNo = m_state.stock->innerCode;
    const Tag tag = begin(kMinute);
    MarketApi::getMinuteData(
        this, request,
        [this, tag](const RespStockMinute& reply) {
            if (!stillShownOnTab(kMinute, tag))
                return;
            m_state.respStockMinute = reply;
            if (m_feed.setMinuteDate(m_state))
                update(StockState::kPartChart);
        },
        [this, tag](const BaseResponse& failure) {
            if (stillShownOnTab(kMinute, tag))
                toastMsg(failure);
        });
}

void StockLogic::getTradeTime()
{
    if (!m_state.stock)
        return;
    ReqTradeTime request;
    request.type = kStockGroup;
    request.id = QString::number(m_state.stock->id);
    const Tag tag = begin(kTradeTime);
    MarketApi::getTradeTime(
        this, request,
        [this, tag](const BaseResponse& reply) {
            if (!stillShown(kTradeTime, tag))
                return;
            if (!reply.data.isString())
                Console::print(QStringLiteral("stock: trading time of %1 is not a text, no chart").arg(tag.innerCode));
            m_feed.setTradingTime(m_state, reply.data.toString(), QDateTime::currentMSecsSinceEpoch());
            const bool minute = m_feed.setMinuteDate(m_state);
            const bool kLine = m_feed.setKLineData(m_state);
            if (minute || kLine)
                update(StockState::kPartChart);
        },
        {});
}
