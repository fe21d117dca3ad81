/*
 * Runs the watch list from page entry to live quotes. Entering the page loads the list; the reply
 * is merged with the stock universe, split by market, sorted into the shown tab, then completed by
 * a snapshot and feed subscriptions. The full list, the tab lists and the code map point to the
 * same stock objects, so a figure or mark written once shows in all of them. changeMarket is the
 * one place that rebuilds and sorts the shown rows, so loads, tab switches and header taps all end
 * there. The view learns of changes through named parts.
 */
#include "pages/optional/optional_logic.h"

#include "common/controller_registry.h"
#include "common/market_cell_format.h"
#include "common/quote_fields.h"
#include "common/screen_part.h"
#include "common/stock_universe.h"
#include "kline_chart/tz_chart_data_util.h"
#include "pages/main/main_logic.h"
#include "pages/optional/optional_sort.h"
#include "services/api/market_api.h"
#include "services/bean/optional_models.h"
#include "services/bean/quote_routing_key.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/common/quote_stamp.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/translation/translator.h"

namespace {
namespace optional_logic {

constexpr int kStockPage = 2;
// The watch list asks for every snapshot with the mainland business type, whatever the rows.
constexpr qint64 kSnapshotBusinType = 2;
const QString kRowPrefix = QStringLiteral("optional_item_");

struct TabSpec {
    const char16_t* key;
    int id;
    const char* image;
};
// The array order is the order of the buttons, while id is the tab number that tabRows and
// marketTab use. The two differ: the button at index 1 opens tab 3, the one at index 3 opens tab
// 2. Except for 0, the ids match the entry types applyList splits by.
constexpr TabSpec kTabs[] = {
    {u"全部", 0, "assets/images/quotationlist_icon_all@2x.png"},
    {u"沪深", 3, "assets/images/quotationlist_icon_hs@2x.png"},
    {u"港股", 1, "assets/images/quotationlist_icon_hk@2x.png"},
    {u"美股", 2, "assets/images/quotationlist_icon_us@2x.png"},
};

}  // namespace optional_logic
}  // namespace

namespace OptionalParts {

QString row(int index)
{
    return ScreenPart::numbered(optional_logic::kRowPrefix, index);
}

int rowOf(const QString& part)
{
    return ScreenPart::numberOf(optional_logic::kRowPrefix, part);
}

}  // namespace OptionalParts

// Buttons and titles are filled here so that the state can be drawn before onInit runs or a list
// has arrived.
OptionalLogic::OptionalLogic(QObject* parent)
    : BaseLogic(parent)
{
    buildButtons();
    buildTitles();
}

// Repeats the step of onClose for a controller destroyed without it, so that the installed watch
// list never outlives its object.
OptionalLogic::~OptionalLogic()
{
    StockWatchList::uninstall(this);
}

void OptionalLogic::onInit()
{
    // The leading :: is needed: the member subscribe() hides the free function of the same name
    // inside this class.
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) { handleMarket(event.quote); });
    m_streamPageView =
        ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) { onPageView(event.page); });
    // Restores the routing keys after a connection. An inactive page needs nothing here, since its
    // next entry reloads the list and subscribes again.
    m_streamMQConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) {
        if (m_state.isActive)
            subscribe();
    });
    m_streamTheme = ::subscribe<EventNight>(this, [this](const EventNight&) { changeTheme(); });
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
    StockWatchList::install(this);
}

void OptionalLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamPageView.cancel();
    m_streamMQConnected.cancel();
    m_streamTheme.cancel();
    m_streamLanguage.cancel();
    StockWatchList::uninstall(this);
}

void OptionalLogic::onPageView(double page)
{
    if (page != kWatchPage) {
        m_state.isActive = false;
        return;
    }
    update(OptionalParts::focus);
    if (!m_state.isActive) {
        m_state.isActive = true;
        getOptionalList();
    }
}

void OptionalLogic::getOptionalList()
{
    // A failed load says nothing: the lists stay as they were.
    MarketApi::getOptionalStockList(
        this,
        [this](const RespOptionalList& reply) {
            ++m_loadsAnswered;
            applyList(reply);
        },
        [this](const BaseResponse&) { ++m_loadsAnswered; });
}

// Rebuilds the lists from the reply, then brings the rows, snapshot and subscriptions into line
// with them. A reply without a group of the wanted kind leaves the stocks as they were, but the
// steps at the end still run.
void OptionalLogic::applyList(const RespOptionalList& reply)
{
    const StockUniverse& universe = StockUniverse::current();
    // The main controller may not be registered; no stock is then marked as held.
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    for (const OptionalList& group : reply.data) {
        if (group.type != kStockGroup)
            continue;
        // The selection survives a reload by innerCode; each group of the kind replaces the lists.
        QHash<QString, bool> wasSelected;
        // Collected before the lists are cleared, as the marks live in the stock objects that are
        // about to go. For a repeated code the first entry counts.
        for (const StockRef& old : m_state.stockAllListMaps)
            if (!wasSelected.contains(old->innerCode))
                wasSelected.insert(old->innerCode, old->selected);
        m_state.stockAllListMaps.clear();
        m_state.stockHKListMaps.clear();
        m_state.stockUSListMaps.clear();
        m_state.stockHSListMaps.clear();
        for (const OptionalInfo& entry : group.list) {
            const StockRef known = universe.stock(entry.innerCode);
            if (!known) {
                Console::print(QStringLiteral("optional: skipped %1, which the stock universe lacks").arg(entry.innerCode));
                continue;
            }
            // A copy of its own: quotes written into it never reach the universe's record.
            auto stock = std::make_shared<StockInfo>(known->copy());
            stock->isHolding = main && main->state().positionList.contains(entry.innerCode);
            stock->selected = wasSelected.value(entry.innerCode, false);
            // The reply's own figures replace those copied from the universe, so the rows have a
            // price and a change before the snapshot answers.
            stock->lastPrice = entry.lastPrice;
            stock->risePercent = entry.risePercent;
            stock->riseNum = entry.riseNum;
            m_state.stockAllListMaps.append(stock);
            switch (entry.type) {
            case 3: m_state.stockHSListMaps.append(stock); break;
            case 2: m_state.stockUSListMaps.append(stock); break;
            case 1: m_state.stockHKListMaps.append(stock); break;
            default: break;  // any other kind shows under "全部" only
            }
        }
    }
    // The order matters: changeMarket fills stockList, from which the snapshot request takes its
    // codes, and the map in which the answer is looked up.
    changeMarket(m_state.marketTab);
    getOptionalMarketInit();
    subscribe();
}

// Maps a tab number, not a button index, to its list. An unknown number gives null, which
// changeMarket shows as an empty tab.
const QList<StockRef>* OptionalLogic::tabRows(int tab) const
{
    switch (tab) {
    case 0: return &m_state.stockAllListMaps;
    case 1: return &m_state.stockHKListMaps;
    case 2: return &m_state.stockUSListMaps;
    case 3: return &m_state.stockHSListMaps;
    default: return nullptr;
    }
}

// Shows tab `tab` under the current sort rule. Calling it with the tab already shown is the way to
// sort again, so there is no early return. Live quotes do not move rows; a row sorted by price
// keeps its place until the next call.
void OptionalLogic::changeMarket(int tab)
{
    m_state.stockList.clear();
    m_state.stockListMaps.clear();
    m_state.marketTab = tab;
    if (const QList<StockRef>* rows = tabRows(tab))
        m_state.stockList = *rows;
    // The full list is sorted as well because the compact list shows it. stockList is a copy of
    // the tab's list, so sorting it leaves the market lists in reply order.
    OptionalSort::sortByRule(m_state.sortRule, m_state.stockAllListMaps);
    OptionalSort::sortByRule(m_state.sortRule, m_state.stockList);
    // The map leads from a code to its stock for snapshots and quotes. For a repeated code the
    // first row in sorted order is kept.
    for (const StockRef& stock : std::as_const(m_state.stockList))
        if (!m_state.stockListMaps.contains(stock->innerCode))
            m_state.stockListMaps.insert(stock->innerCode, stock);
    update(OptionalParts::list);
    update(OptionalParts::focus);
}

// Asks for one snapshot of the shown tab's stocks. The codes are joined with a comma after each
// one, the last included, as in "A,B,"; an empty tab sends no request.
void OptionalLogic::getOptionalMarketInit()
{
    QString codes;
    for (const StockRef& stock : std::as_const(m_state.stockList))
        codes += stock->innerCode + QLatin1Char(',');
    if (codes.isEmpty())
        return;
    ReqStockTick request;
    request.businType = optional_logic::kSnapshotBusinType;
    request.contractNo = codes;
    MarketApi::getStockTick(
        this, request, [this](const RespStockTick& reply) { applySnapshot(reply); },
        [this](const BaseResponse& reply) {
            // Unlike a failed load, a failed snapshot tells the user the server's message.
            ++m_snapshotsAnswered;
            Overlay::current().toast(reply.msg);
        });
}

void OptionalLogic::applySnapshot(const RespStockTick& reply)
{
    ++m_snapshotsAnswered;
    // Rows are found when the reply lands: after a tab switch it updates the tab shown now.
    for (const TickInfo& tick : reply.data) {
        const StockRef stock = m_state.stockListMaps.value(tick.contractNo1);
        // The null test must come first, as the day rule reads the stock. A snapshot the rule
        // refuses leaves the row's figures alone.
        if (stock && m_quoteDays.takeSnapshot(*stock, QuoteStamp::toMillis(tick.tapidtstamp, TZDataUtil::marketZone())))
            QuoteFields::fromTick(*stock, tick);
    }
    // Announces the first row in the current order once its snapshot has been dealt with, so
    // receivers get a copy of the state after the merge.
    if (!m_state.stockList.isEmpty())
        publish(EventChooseStock{*m_state.stockList.first(), true, false});
    update();
}

// Binds the stocks of all tabs, not just the shown one, so a tab switch needs no new keys. The
// clearing has to precede the loop, or it would remove the keys just added.
void OptionalLogic::subscribe()
{
    MQManager& feed = MQManager::getInstance();
    // Every market key goes, those of other screens too: the stock page and the trade screen
    // bind theirs again when the feed announces the clearing.
    feed.deleteAllRoutingKeys();
    for (const StockRef& stock : std::as_const(m_state.stockAllListMaps)) {
        // A key given while the feed is down is not remembered; EventMQConnected brings them all.
        if (!feed.isSubscribed())
            return;
        const QString key = QuoteRoutingKey::forStock(stock->type, stock->innerCode);
        if (!key.isEmpty())
            feed.addRoutingKey(key);
    }
}

// Looks the quote up among the shown tab's stocks; a quote for another code changes nothing. Just
// the rows of that stock are marked, not the whole list.
void OptionalLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    const StockRef stock = m_state.stockListMaps.value(QString::fromStdString(quote.contractno1()));
    // A late quote of the day before, a stamp of a day to come or one older than the row's
    // changes no figure.
    if (!stock || !m_quoteDays.takeQuote(*stock, QuoteStamp::toMillis(quote.tapidtstamp(), TZDataUtil::marketZone())))
        return;
    QuoteFields::fromLive(*stock, quote);
    updateRowsOf(stock.get());
}

// Compares objects, not codes. A stock outside the shown tab matches no row, so nothing is marked.
void OptionalLogic::updateRowsOf(const StockInfo* stock)
{
    for (int i = 0; i < m_state.stockList.size(); ++i)
        if (m_state.stockList[i].get() == stock)
            update(OptionalParts::row(i));
}

// Searches the full list whatever tab is shown. It answers false before the first load and for
// entries skipped because the universe lacks them.
bool OptionalLogic::isOptional(const QString& innerCode) const
{
    for (const StockRef& stock : m_state.stockAllListMaps)
        if (stock->innerCode == innerCode)
            return true;
    return false;
}

// `index` is the button's position and its id is the tab: index 1 leads to changeMarket(3). An
// index out of range is ignored, and so is a tap on the selected button, which saves a rebuild.
void OptionalLogic::onChooseMarket(int index)
{
    if (index < 0 || index >= int(m_state.marketBtn.size()))
        return;
    BtnInfo& button = m_state.marketBtn[size_t(index)];
    if (button.selected)
        return;
    for (BtnInfo& other : m_state.marketBtn)
        other.selected = false;
    button.selected = true;
    update(OptionalParts::buttons);
    changeMarket(button.id.toInt());
}

// The rule is worked out from the one in force, so repeated taps on a heading can step through its
// codes. It stays in the state and so also applies to later loads and tab switches.
void OptionalLogic::sort(const QString& key)
{
    m_state.sortRule = OptionalSort::nextRule(m_state.sortRule, key);
    changeMarket(m_state.marketTab);
}

void OptionalLogic::changeLanguage()
{
    buildButtons();
    buildTitles();
    update();
}

void OptionalLogic::changeTheme()
{
    // Colours are resolved when the view paints; the whole view is drawn again.
    update();
}

// Marks no part as changed; the figures wait in the state that scrollToSelected passes on.
void OptionalLogic::setListGeometry(double offset, double height)
{
    m_state.listOffset = offset;
    m_state.listHeight = height;
}

void OptionalLogic::onRowPointerDown(int, QPointF position)
{
    RowListTaps::pointerDown(m_state, position);
}

void OptionalLogic::onRowPointerMove(int, QPointF position)
{
    RowListTaps::pointerMove(m_state, position);
}

// The tap is judged against the number of rows in the shown tab. A pointer up that is no tap
// changes nothing here; a tap of either kind asks for the focus first, so that arrow keys reach
// the list afterwards.
void OptionalLogic::onRowPointerUp(int index)
{
    const RowListTaps::Tap tap = RowListTaps::pointerUp(m_state, index, m_state.length());
    if (tap == RowListTaps::Tap::None)
        return;
    update(OptionalParts::focus);
    if (tap == RowListTaps::Tap::Double) {
        Console::print(QStringLiteral("onDoubleTap"));
        onStockDoubleClick(index);
    } else {
        Console::print(QStringLiteral("onTap"));
        onStockClick(index);
    }
}

// Looks for the old mark in the full list, because the marked stock may belong to another tab. The
// old mark is cleared before the new one is set, so tapping the marked row leaves it marked.
void OptionalLogic::onStockClick(int index)
{
    StockInfo* stock = rowAt(index);
    if (!stock)
        return;
    for (const StockRef& other : std::as_const(m_state.stockAllListMaps)) {
        if (other->selected) {
            other->selected = false;
            updateRowsOf(other.get());
            break;
        }
    }
    stock->selected = true;
    updateRowsOf(stock);
}

// Takes over a choice made by stock instead of by row. Marks are matched by innerCode, as the
// caller's object need not be the one in the list; a code not in the list clears the marks. The
// shared selection index does not move.
void OptionalLogic::onStockClick(const StockInfo& chosen)
{
    for (const StockRef& other : std::as_const(m_state.stockAllListMaps)) {
        const bool selected = other->innerCode == chosen.innerCode;
        if (other->selected != selected) {
            other->selected = selected;
            updateRowsOf(other.get());
        }
    }
    // The compact list shows every market: its rows repaint on this part.
    update(OptionalParts::marks);
}

OptionalLogic::CompactTap OptionalLogic::onCompactPointerUp(int index)
{
    return RowListTaps::pointerUp(m_state, index, m_state.allLength());
}

// Returns the row without marking its stock; acting on it is left to the caller.
std::optional<int> OptionalLogic::onCompactKey(int key)
{
    // The index is shared with the page, where it counts rows of the shown tab: the compact list
    // moves on from that number in the full list.
    const RowListTaps::KeyStep step = RowListTaps::key(m_state, key, m_state.allLength());
    if (step.action != RowListTaps::KeyAction::Select)
        return std::nullopt;
    return step.row;
}

// The stock is published before the page jump, so the choice is already announced when the page
// changes.
void OptionalLogic::onStockDoubleClick(int index)
{
    const StockInfo* stock = rowAt(index);
    if (!stock)
        return;
    publish(EventChooseStock{*stock, false, false});
    publish(EventJumpPageView{optional_logic::kStockPage});
}

// A selecting key marks the row before scrolling to it; an opening key goes the way of a double
// tap. The result is passed back from the shared key handling.
bool OptionalLogic::handleKeyEvent(int key)
{
    return RowListTaps::handleKey(
        m_state, key, m_state.length(),
        [this](int row) {
            onStockClick(row);
            scrollToSelected();
        },
        [this](int row) { onStockDoubleClick(row); });
}

// The view is asked to scroll only when the helper reports that a scroll is due.
void OptionalLogic::scrollToSelected()
{
    if (RowListTaps::scrollToSelected(m_state, kRowHeight))
        update(OptionalParts::scroll);
}

void OptionalLogic::buildButtons()
{
    // A language change translates the titles anew and keeps the shown tab selected, so the bar
    // and the rows always agree.
    const int shown = m_state.marketTab;
    m_state.marketBtn.clear();
    for (const optional_logic::TabSpec& t : optional_logic::kTabs) {
        BtnInfo b;
        b.id = t.id;
        b.title = Translator::tr(QString::fromUtf16(t.key));
        b.image = QString::fromLatin1(t.image);
        b.selected = t.id == shown;
        b.size = QSizeF(150, 32);
        m_state.marketBtn.push_back(std::move(b));
    }
}

void OptionalLogic::buildTitles()
{
    m_state.listTitle = MarketCellFormat::titles();
}

// Finds a row of the shown tab; null for an index out of range, which callers must test. The
// pointer is borrowed from the list, so do not keep it across a reload.
StockInfo* OptionalLogic::rowAt(int index) const
{
    if (index < 0 || index >= m_state.stockList.size())
        return nullptr;
    return m_state.stockList[index].get();
}
