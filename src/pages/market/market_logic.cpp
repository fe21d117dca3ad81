/*
 * Controls a quote list by keeping one window of rows fresh: a snapshot request fills it and
 * routing keys bring live quotes for it. Both kinds of data pass the same day rule before they
 * reach a row record, and a named part then tells the page what to redraw. Choosing a market swaps
 * the rows and starts again from the top, while a scroll that has rested long enough moves the
 * window. State is written before the matching update call, because the page reads it back through
 * state(). While another page is shown, live quotes are dropped, and a new snapshot makes up for
 * them on return.
 */
#include "pages/market/market_logic.h"

#include <QTimer>

#include "common/market_cell_format.h"
#include "common/quote_fields.h"
#include "common/screen_part.h"
#include "common/stock_universe.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/market/market_rows.h"
#include "services/api/market_api.h"
#include "utils/common/overlay.h"
#include "utils/common/quote_stamp.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace market_logic {

constexpr int kStockPage = 2;
// row() and rowOf() must share this prefix, since the page gets a row number back from the part
// name that row() made.
const QString kRowPrefix = QStringLiteral("market_item_");

struct MarketKey {
    int id;
    const char16_t* key;
};
// The heading of every market a button or drop-down item can carry.
constexpr MarketKey kMarketKeys[] = {
    {107, u"沪深"}, {101, u"上海主板"}, {102, u"深证主板"}, {103, u"港股"},
    {108, u"美股"}, {104, u"美交所"},   {105, u"纽交所"},   {106, u"纳斯达克"},
};

// Translates at the time of the call, so a title stored earlier stays in the old language until it
// is looked up again. An id outside the table gives an empty title.
QString marketTitle(int id)
{
    for (const MarketKey& m : kMarketKeys)
        if (m.id == id)
            return Translator::tr(QString::fromUtf16(m.key));
    return QString();
}

BtnInfo marketItem(int id, bool selected)
{
    BtnInfo item;
    item.title = marketTitle(id);
    item.id = id;
    item.selected = selected;
    return item;
}

}  // namespace market_logic
}  // namespace

namespace MarketParts {

QString row(int index)
{
    return ScreenPart::numbered(market_logic::kRowPrefix, index);
}

int rowOf(const QString& part)
{
    return ScreenPart::numberOf(market_logic::kRowPrefix, part);
}

}  // namespace MarketParts

// Buttons and titles are built here because the page creates its button bar from the number of
// buttons in state(). The rows set here match the state's defaults, market 107 and business type
// 2.
MarketLogic::MarketLogic(QObject* parent)
    : BaseLogic(parent), m_reanchorWait(new QTimer(this))
{
    m_reanchorWait->setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which is 50 ms on this 1000 ms wait.
    m_reanchorWait->setTimerType(Qt::PreciseTimer);
    m_reanchorWait->setInterval(kReanchorWaitMs);
    connect(m_reanchorWait, &QTimer::timeout, this, &MarketLogic::reanchor);
    m_state.stockListMaps = StockUniverse::current().hsStockListMaps;
    buildButtons();
    buildTitles();
}

MarketLogic::~MarketLogic() = default;

void MarketLogic::onInit()
{
    getStockMarketInit(0);
    // The leading :: is needed here and below: inside the class, the plain name finds the member
    // subscribe(int), which hides the event bus function.
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) {
        if (m_state.isActive)
            handleMarket(event.quote);
    });
    // A feed that is already up gets its keys now; otherwise the EventMQConnected handler below
    // sets them once the connection is there.
    if (MQManager::getInstance().isSubscribed())
        subscribe(0);
    m_streamConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) {
        if (m_state.isActive)
            subscribe(m_state.anchorIndex);
    });
    // Leaving page 0 just clears isActive; the feed keeps its keys and handleMarket is no longer
    // called. Coming back asks for a snapshot and sets the keys again, which also covers a
    // reconnect ignored in between. As isActive starts out true, a first event for page 0 moves
    // the focus and requests nothing.
    m_streamPage = ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) {
        if (event.page != 0) {
            m_state.isActive = false;
            return;
        }
        update(MarketParts::focus);
        if (!m_state.isActive) {
            m_state.isActive = true;
            getStockMarketInit(m_state.anchorIndex);
            subscribe(m_state.anchorIndex);
        }
    });
    m_streamTheme = ::subscribe<EventNight>(this, [this](const EventNight&) { changeTheme(); });
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
}

void MarketLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamConnected.cancel();
    m_streamPage.cancel();
    m_streamTheme.cancel();
    m_streamLanguage.cancel();
    // Without this, a scroll shortly before closing could still send a request and set feed keys
    // up to a second later.
    m_reanchorWait->stop();
}

// Does not store the anchor; reanchor() does that before it calls here. With anchor 0 and 100 rows
// the request names rows 0 to 39. An empty list still sends a request, with an empty contract
// text.
void MarketLogic::getStockMarketInit(int anchor, bool clearSelected)
{
    const auto window = MarketRows::windowAround(anchor, int(m_state.stockListMaps.size()));
    ReqStockTick request;
    request.businType = m_state.businType;
    request.contractNo = MarketRows::contractText(m_state.stockListMaps, window);
    MarketApi::getStockTick(
        this, request, [this, clearSelected](const RespStockTick& reply) { applySnapshot(reply, clearSelected); },
        [this](const BaseResponse& reply) {
            ++m_snapshotsAnswered;
            Overlay::current().toast(reply.msg);
        });
}

void MarketLogic::applySnapshot(const RespStockTick& reply, bool clearSelected)
{
    ++m_snapshotsAnswered;
    // The reply is applied to the rows shown now: after a market change it updates those rows
    // of the new market that it happens to carry.
    for (const TickInfo& tick : reply.data) {
        const int index = int(m_state.stockListMaps.indexOf(tick.contractNo1));
        StockInfo* stock = rowAt(index);
        // The day rule decides before any figure is written, so a refused tick leaves the row as
        // it was, its selection included. A contract that is not in the list ends here too,
        // through the null row.
        if (!stock || !m_quoteDays.takeSnapshot(*stock, QuoteStamp::toMillis(tick.tapidtstamp, TZDataUtil::marketZone())))
            continue;
        QuoteFields::fromTick(*stock, tick);
        if (clearSelected)
            stock->selected = false;
        update(MarketParts::row(index));
    }
}

// The old keys are deleted before the window is worked out, so this also happens for an empty list
// or a feed that is down. Use the same anchor as for the snapshot, or the two will cover different
// rows.
void MarketLogic::subscribe(int anchor)
{
    MQManager& feed = MQManager::getInstance();
    feed.deleteAllRoutingKeys();
    const auto window = MarketRows::windowAround(anchor, int(m_state.stockListMaps.size()));
    for (const QString& key : MarketRows::routingKeys(m_state.stockListMaps, window)) {
        // A key given while the feed is down is not remembered; EventMQConnected brings them all.
        if (!feed.isSubscribed())
            return;
        feed.addRoutingKey(key);
    }
}

// An unknown id shows an empty list and keeps the previous business type. The map is copied, but
// its records are shared with the universe, so figures written here show wherever else those
// records are used.
void MarketLogic::changeMarket(int id)
{
    const auto market = MarketRows::marketOf(id, StockUniverse::current());
    m_state.marketId = id;
    m_state.limitColumnsShown = MarketRows::showsLimitColumns(id);
    m_state.stockListMaps = market ? *market->rows : StockMap();
    if (market)
        m_state.businType = market->businType;
    m_state.scroll = {0, false};
    m_state.listOffset = 0;
    // The list part goes out before the scroll part, so that the offset of 0 is applied to the new
    // rows and not to the old ones.
    update(MarketParts::list);
    update(MarketParts::scroll);
    getStockMarketInit(0, true);
    subscribe(0);
}

// For a button with a drop-down this changes no market; that waits until onDropDownItem() reports
// a choice.
void MarketLogic::onChooseMarketDroDown(int index)
{
    if (index < 0 || index >= int(m_state.marketBtn.size()))
        return;
    BtnInfo& button = m_state.marketBtn[size_t(index)];
    if (!button.hasDropDown) {
        onChooseMarket(index);
        return;
    }
    // One drop-down at a time: opening one closes any other.
    for (BtnInfo& other : m_state.marketBtn)
        other.dropDownOpen = false;
    button.dropDownOpen = true;
    update(MarketParts::buttons);
}

void MarketLogic::onChooseMarket(int index)
{
    if (index < 0 || index >= int(m_state.marketBtn.size()))
        return;
    BtnInfo& button = m_state.marketBtn[size_t(index)];
    // A selected button returns early, so tapping the shown market again sends no request.
    // onDropDownItem() has to clear the flag first to get past this.
    if (button.selected)
        return;
    for (BtnInfo& other : m_state.marketBtn)
        other.selected = false;
    button.selected = true;
    button.dropDownOpen = false;
    update(MarketParts::buttons);
    changeMarket(button.id.toInt());
}

void MarketLogic::onDropDownDismissed(int index)
{
    if (index < 0 || index >= int(m_state.marketBtn.size()))
        return;
    m_state.marketBtn[size_t(index)].dropDownOpen = false;
    update(MarketParts::buttons);
}

// The button takes over the chosen item's title and id, then goes through onChooseMarket().
// Choosing item 101 under button 107, for example, turns the button into 101 and ends in
// changeMarket(101).
void MarketLogic::onDropDownItem(int index, int item)
{
    if (index < 0 || index >= int(m_state.marketBtn.size()))
        return;
    BtnInfo& button = m_state.marketBtn[size_t(index)];
    if (item < 0 || item >= int(button.items.size()))
        return;
    BtnInfo& chosen = button.items[size_t(item)];
    // Both flags count: item 108 is marked from the start while its button is not selected, and
    // choosing it then must still load the market.
    if (chosen.selected && button.selected) {
        button.dropDownOpen = false;
        update(MarketParts::buttons);
        return;
    }
    for (BtnInfo& other : button.items)
        other.selected = false;
    chosen.selected = true;
    button.title = chosen.title;
    button.id = chosen.id;
    button.selected = false;
    onChooseMarket(index);
}

void MarketLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    const int index = int(m_state.stockListMaps.indexOf(QString::fromStdString(quote.contractno1())));
    StockInfo* stock = rowAt(index);
    // A late quote of the day before, a stamp of a day to come or one older than the row's
    // changes no figure.
    if (!stock || !m_quoteDays.takeQuote(*stock, QuoteStamp::toMillis(quote.tapidtstamp(), TZDataUtil::marketZone())))
        return;
    QuoteFields::fromLive(*stock, quote);
    update(MarketParts::row(index));
}

// Ids, selection and rows stay as they are; the titles are looked up again and the whole page is
// refreshed.
void MarketLogic::changeLanguage()
{
    buildButtons();
    buildTitles();
    update();
}

void MarketLogic::changeTheme()
{
    // Colours are resolved when the view paints; the whole view is drawn again.
    update();
}

void MarketLogic::setListGeometry(double offset, double height)
{
    m_state.listOffset = offset;
    m_state.listHeight = height;
}

void MarketLogic::onScrollEnd(double offset)
{
    m_restOffset = offset;
    // Starting a running timer restarts it, so the last offset wins. With the page's own 120 ms of
    // quiet, the window moves about 1.12 seconds after the last scroll movement.
    m_reanchorWait->start();
}

bool MarketLogic::isReanchorPending() const
{
    return m_reanchorWait->isActive();
}

// From anchor 0, a rest at 800 px is row 21, more than 20 away, so the window becomes rows 1 to 60
// of a long list. A rest at 750 px is row 20 and changes nothing.
void MarketLogic::reanchor()
{
    const int row = MarketRows::rowAtOffset(m_restOffset);
    if (!MarketRows::needsReanchor(row, m_state.anchorIndex))
        return;
    m_state.anchorIndex = row;
    getStockMarketInit(row);
    subscribe(row);
}

void MarketLogic::onRowPointerDown(int, QPointF position)
{
    RowListTaps::pointerDown(m_state, position);
}

void MarketLogic::onRowPointerMove(int, QPointF position)
{
    RowListTaps::pointerMove(m_state, position);
}

// The row is taken from the release; the row indexes of pointer down and move are ignored. Focus
// moves to the list on a tap of either kind, so the keys work from there on.
void MarketLogic::onRowPointerUp(int index)
{
    const RowListTaps::Tap tap = RowListTaps::pointerUp(m_state, index, int(m_state.stockListMaps.size()));
    if (tap == RowListTaps::Tap::None)
        return;
    update(MarketParts::focus);
    if (tap == RowListTaps::Tap::Double)
        onStockDoubleClick(index);
    else
        onStockClick(index);
}

void MarketLogic::onStockClick(int index)
{
    StockInfo* stock = rowAt(index);
    if (!stock)
        return;
    // The old selection must be cleared before the new one is set, or this scan could find the new
    // row and clear it again. It stops at the first selected row it meets.
    const QList<StockRef>& rows = m_state.stockListMaps.values();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->selected) {
            rows[i]->selected = false;
            update(MarketParts::row(i));
            break;
        }
    }
    stock->selected = true;
    update(MarketParts::row(index));
}

void MarketLogic::onStockDoubleClick(int index)
{
    const StockInfo* stock = rowAt(index);
    if (!stock)
        return;
    // The stock is published before the page jump, so the choice is already out when the page
    // changes.
    publish(EventChooseStock{*stock, false, false});
    publish(EventJumpPageView{market_logic::kStockPage});
}

// Keys share the pointer's paths: one callback selects a row and scrolls to it, the other opens it
// as a double tap does.
bool MarketLogic::handleKeyEvent(int key)
{
    return RowListTaps::handleKey(
        m_state, key, int(m_state.stockListMaps.size()),
        [this](int row) {
            onStockClick(row);
            scrollToSelected();
        },
        [this](int row) { onStockDoubleClick(row); });
}

void MarketLogic::scrollToSelected()
{
    if (RowListTaps::scrollToSelected(m_state, MarketRows::kRowHeight))
        update(MarketParts::scroll);
}

void MarketLogic::buildButtons()
{
    // A language change keeps each button's chosen market and item and translates their titles.
    if (!m_state.marketBtn.empty()) {
        for (BtnInfo& button : m_state.marketBtn) {
            button.title = market_logic::marketTitle(button.id.toInt());
            for (BtnInfo& item : button.items)
                item.title = market_logic::marketTitle(item.id.toInt());
        }
        return;
    }
    const auto button = [](int id, const QString& image, bool selected, std::vector<BtnInfo> items) {
        BtnInfo b;
        b.id = id;
        b.title = market_logic::marketTitle(id);
        b.image = image;
        b.selected = selected;
        // Must be read before the next line moves the items away.
        b.hasDropDown = !items.empty();
        b.items = std::move(items);
        b.size = QSizeF(150, 32);
        return b;
    };
    // The selected button and item must agree with the default market 107 in the state, as nothing
    // calls changeMarket() at the start.
    m_state.marketBtn = {
        button(107, QStringLiteral("assets/images/quotationlist_icon_hs@2x.png"), true,
               {market_logic::marketItem(107, true), market_logic::marketItem(101, false), market_logic::marketItem(102, false)}),
        button(103, QStringLiteral("assets/images/quotationlist_icon_hk@2x.png"), false, {}),
        button(108, QStringLiteral("assets/images/quotationlist_icon_us@2x.png"), false,
               {market_logic::marketItem(108, true), market_logic::marketItem(104, false), market_logic::marketItem(105, false), market_logic::marketItem(106, false)}),
    };
}

void MarketLogic::buildTitles()
{
    m_state.listTitle = MarketCellFormat::titles();
}

// Returns null for an index outside the list, which callers use to drop unknown contracts. The
// pointer leads to the shared record, so a write through it changes what the table shows once the
// row is repainted.
StockInfo* MarketLogic::rowAt(int index) const
{
    if (index < 0 || index >= m_state.stockListMaps.size())
        return nullptr;
    return m_state.stockListMaps.values()[index].get();
}
