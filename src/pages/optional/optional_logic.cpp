#include "pages/optional/optional_logic.h"

#include <cmath>

#include <QDateTime>

#include "common/controller_registry.h"
#include "common/list_scroll.h"
#include "common/stock_universe.h"
#include "pages/main/main_logic.h"
#include "common/quote_fields.h"
#include "pages/optional/optional_sort.h"
#include "pages/stock/stock_logic.h"
#include "services/api/market_api.h"
#include "services/bean/optional_models.h"
#include "services/bean/quote_routing_key.h"
#include "utils/common/console.h"
#include "utils/common/overlay.h"
#include "utils/eventbus/main_events.h"
#include "utils/eventbus/market_event.h"
#include "utils/eventbus/stock_events.h"
#include "utils/rabbitmq/mq_manager.h"
#include "utils/translation/translator.h"

namespace {

constexpr int kStockPage = 2;
// The watch list asks for every snapshot with the mainland business type, whatever the rows.
constexpr qint64 kSnapshotBusinType = 2;
const QString kRowPrefix = QStringLiteral("optional_item_");

struct ColumnSpec {
    const char16_t* key;
    int width;
    Qt::Alignment alignment;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr ColumnSpec kColumns[] = {
    {u"序号", 60, Qt::AlignCenter}, {u"代码", 70, kLeft},     {u"名称", 112, kLeft},     {u"最新价", 98, kRight},
    {u"涨跌", 108, kRight},        {u"涨跌幅", 78, kRight},  {u"买价", 98, kRight},     {u"买量", 80, kRight},
    {u"卖价", 98, kRight},         {u"卖量", 70, kRight},    {u"总成交量", 88, kRight}, {u"昨收", 98, kRight},
    {u"开盘", 98, kRight},         {u"最高", 98, kRight},    {u"最低", 98, kRight},     {u"涨停", 98, kRight},
    {u"跌停", 98, kRight},         {u"交易市场", 134, kLeft}, {u"更新时间", 190, kLeft},
};

struct TabSpec {
    const char16_t* key;
    int id;
    const char* image;
};
constexpr TabSpec kTabs[] = {
    {u"全部", 0, "assets/images/quotationlist_icon_all@2x.png"},
    {u"沪深", 3, "assets/images/quotationlist_icon_hs@2x.png"},
    {u"港股", 1, "assets/images/quotationlist_icon_hk@2x.png"},
    {u"美股", 2, "assets/images/quotationlist_icon_us@2x.png"},
};

}  // namespace

namespace OptionalParts {

QString row(int index)
{
    return kRowPrefix + QString::number(index);
}

int rowOf(const QString& part)
{
    if (!part.startsWith(kRowPrefix))
        return -1;
    bool ok = false;
    const int index = QStringView(part).mid(kRowPrefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

}  // namespace OptionalParts

OptionalLogic::OptionalLogic(QObject* parent)
    : BaseLogic(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    buildButtons();
    buildTitles();
}

OptionalLogic::~OptionalLogic()
{
    attachToStockPage(false);
}

void OptionalLogic::onInit()
{
    m_streamMarket = ::subscribe<EventMarket>(this, [this](const EventMarket& event) { handleMarket(event.quote); });
    m_streamPageView =
        ::subscribe<EventPageViewChange>(this, [this](const EventPageViewChange& event) { onPageView(event.page); });
    m_streamMQConnected = ::subscribe<EventMQConnected>(this, [this](const EventMQConnected&) {
        if (m_state.isActive)
            subscribe();
    });
    m_streamTheme = ::subscribe<EventNight>(this, [this](const EventNight&) { changeTheme(); });
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) { changeLanguage(); });
    attachToStockPage(true);
}

void OptionalLogic::onClose()
{
    m_streamMarket.cancel();
    m_streamPageView.cancel();
    m_streamMQConnected.cancel();
    m_streamTheme.cancel();
    m_streamLanguage.cancel();
    attachToStockPage(false);
}

void OptionalLogic::attachToStockPage(bool attach)
{
    // The stock page asks the watch list through its small interface; whichever of the two is
    // made second ties them (the main window makes this one first and ties them after).
    StockLogic* stock = ControllerRegistry::instance().find<StockLogic>();
    if (!stock)
        return;
    if (attach && !stock->watchList())
        stock->setWatchList(this);
    else if (!attach && stock->watchList() == this)
        stock->setWatchList(nullptr);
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

void OptionalLogic::applyList(const RespOptionalList& reply)
{
    const StockUniverse& universe = StockUniverse::current();
    const MainLogic* main = ControllerRegistry::instance().find<MainLogic>();
    for (const OptionalList& group : reply.data) {
        if (group.type != kStockGroup)
            continue;
        // The selection survives a reload by innerCode; each group of the kind replaces the lists.
        QHash<QString, bool> wasSelected;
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
    changeMarket(m_state.marketTab);
    getOptionalMarketInit();
    subscribe();
}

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

void OptionalLogic::changeMarket(int tab)
{
    m_state.stockList.clear();
    m_state.stockListMaps.clear();
    m_state.marketTab = tab;
    if (const QList<StockRef>* rows = tabRows(tab))
        m_state.stockList = *rows;
    OptionalSort::sortByRule(m_state.sortRule, m_state.stockAllListMaps);
    OptionalSort::sortByRule(m_state.sortRule, m_state.stockList);
    for (const StockRef& stock : std::as_const(m_state.stockList))
        if (!m_state.stockListMaps.contains(stock->innerCode))
            m_state.stockListMaps.insert(stock->innerCode, stock);
    update(OptionalParts::list);
    update(OptionalParts::focus);
}

void OptionalLogic::getOptionalMarketInit()
{
    QString codes;
    for (const StockRef& stock : std::as_const(m_state.stockList))
        codes += stock->innerCode + QLatin1Char(',');
    if (codes.isEmpty())
        return;
    ReqStockTick request;
    request.businType = kSnapshotBusinType;
    request.contractNo = codes;
    MarketApi::getStockTick(
        this, request, [this](const RespStockTick& reply) { applySnapshot(reply); },
        [this](const BaseResponse& reply) {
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
        if (stock)
            QuoteFields::fromTick(*stock, tick);
    }
    if (!m_state.stockList.isEmpty())
        publish(EventChooseStock{*m_state.stockList.first(), true, false});
    update();
}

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

void OptionalLogic::handleMarket(const HqMsg::YsHqInfo& quote)
{
    const StockRef stock = m_state.stockListMaps.value(QString::fromStdString(quote.contractno1()));
    if (!stock)
        return;
    QuoteFields::fromLive(*stock, quote);
    updateRowsOf(stock.get());
}

void OptionalLogic::updateRowsOf(const StockInfo* stock)
{
    for (int i = 0; i < m_state.stockList.size(); ++i)
        if (m_state.stockList[i].get() == stock)
            update(OptionalParts::row(i));
}

bool OptionalLogic::isOptional(const QString& innerCode) const
{
    for (const StockRef& stock : m_state.stockAllListMaps)
        if (stock->innerCode == innerCode)
            return true;
    return false;
}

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

void OptionalLogic::setListGeometry(double offset, double height)
{
    m_state.listOffset = offset;
    m_state.listHeight = height;
}

void OptionalLogic::onRowPointerDown(int, QPointF position)
{
    m_state.isMoved = false;
    m_state.downDistance = std::hypot(position.x(), position.y());
}

void OptionalLogic::onRowPointerMove(int, QPointF position)
{
    // Distances from the window's origin are compared, not the displacement itself.
    if (std::abs(std::hypot(position.x(), position.y()) - m_state.downDistance) > kTapSlop)
        m_state.isMoved = true;
}

void OptionalLogic::onRowPointerUp(int index)
{
    if (m_state.isMoved || !rowAt(index))
        return;
    update(OptionalParts::focus);
    const qint64 now = m_clock();
    if (now - m_state.lastTapTime < kDoubleTapMs && index == m_state.selectIndex) {
        Console::print(QStringLiteral("onDoubleTap"));
        onStockDoubleClick(index);
    } else {
        Console::print(QStringLiteral("onTap"));
        onStockClick(index);
    }
    m_state.selectIndex = index;
    m_state.lastTapTime = now;
}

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
    if (m_state.isMoved || index < 0 || index >= m_state.allLength())
        return CompactTap::None;
    const qint64 now = m_clock();
    const bool twice = now - m_state.lastTapTime < kDoubleTapMs && index == m_state.selectIndex;
    m_state.selectIndex = index;
    m_state.lastTapTime = now;
    return twice ? CompactTap::Double : CompactTap::Single;
}

std::optional<int> OptionalLogic::onCompactKey(int key)
{
    // The index is shared with the page, where it counts rows of the shown tab: the compact list
    // moves on from that number in the full list.
    const int n = m_state.allLength();
    const int at = m_state.selectIndex;
    if (key == Qt::Key_Up && at > 0 && at - 1 < n)
        m_state.selectIndex = at - 1;
    else if (key == Qt::Key_Down && at < n - 1)
        m_state.selectIndex = at + 1;
    else
        return std::nullopt;
    return m_state.selectIndex;
}

void OptionalLogic::onStockDoubleClick(int index)
{
    const StockInfo* stock = rowAt(index);
    if (!stock)
        return;
    publish(EventChooseStock{*stock, false, false});
    publish(EventJumpPageView{kStockPage});
}

bool OptionalLogic::handleKeyEvent(int key)
{
    const int n = m_state.length();
    switch (key) {
    case Qt::Key_Up:
        if (m_state.selectIndex >= 1 && m_state.selectIndex - 1 < n) {
            onStockClick(m_state.selectIndex - 1);
            m_state.selectIndex -= 1;
            scrollToSelected();
        }
        return true;
    case Qt::Key_Down:
        if (m_state.selectIndex < n - 1) {
            onStockClick(m_state.selectIndex + 1);
            m_state.selectIndex += 1;
            scrollToSelected();
        }
        return true;
    case Qt::Key_F5:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onStockDoubleClick(m_state.selectIndex);
        return true;
    default:
        return false;
    }
}

void OptionalLogic::scrollToSelected()
{
    const std::optional<double> target =
        ListScroll::offsetToShowRow(m_state.selectIndex, kRowHeight, m_state.listOffset, m_state.listHeight);
    if (!target)
        return;
    m_state.scroll = {*target, true};
    update(OptionalParts::scroll);
}

void OptionalLogic::buildButtons()
{
    // A language change translates the titles anew and keeps the shown tab selected, so the bar
    // and the rows always agree.
    const int shown = m_state.marketTab;
    m_state.marketBtn.clear();
    for (const TabSpec& t : kTabs) {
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
    m_state.listTitle.clear();
    for (const ColumnSpec& c : kColumns) {
        BtnInfo title;
        title.id = QString::fromUtf16(c.key);
        title.title = Translator::tr(title.id.toString());
        title.size = QSizeF(c.width, 36);
        title.alignment = c.alignment;
        title.color = ColorRef::key(QStringLiteral("#COLOR_C5CDD8_555555"));
        m_state.listTitle.push_back(std::move(title));
    }
}

StockInfo* OptionalLogic::rowAt(int index) const
{
    if (index < 0 || index >= m_state.stockList.size())
        return nullptr;
    return m_state.stockList[index].get();
}
