/*
 * Keeps the positions tab in step with the session. MainLogic owns the positions; the state here
 * holds only the inner codes of the shown rows, in order, and rows() looks the figures up on
 * demand. A change of filter or a reload runs filterPositionList, then sort, which notifies the
 * views. Closing one position goes through a question, a request for the stock's rules, an order
 * record and the socket reply, and the position is looked up again after each wait because the
 * session may have changed meanwhile.
 */
#include "pages/trade/trade_position/trade_position_logic.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "common/controller_registry.h"
#include "common/sort_code.h"
#include "common/stock_watch_list.h"
#include "pages/main/main_logic.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "pages/trade/trade_position/close_all_run.h"
#include "pages/trade/trade_position/position_close.h"
#include "services/api/trade_order_api.h"
#include "services/bean/order_rule_models.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/socket_reply.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_position_logic {

constexpr int kFilterAll = 0;
constexpr int kFilterHongKong = 1;
constexpr int kFilterMainland = 2;
constexpr qint64 kHongKongMarket = 1;
constexpr qint64 kMainlandMarket = 3;
// The trade screen's bottom page of this tab.
constexpr double kPositionPage = 0;

bool shownUnder(int filter, const StockPositionInfo& p)
{
    switch (filter) {
    case kFilterHongKong:
        return p.type == kHongKongMarket;
    case kFilterMainland:
        return p.type == kMainlandMarket;
    default:
        // A filter value outside the three known ones shows no rows at all.
        return filter == kFilterAll;
    }
}

// The comparison of one sort code: a < b in ascending order. Texts compare by character code.
std::function<bool(const StockPositionInfo*, const StockPositionInfo*)> lessOf(int column)
{
    using P = const StockPositionInfo*;
    // Each comparison is a strict "less", as std::stable_sort requires, so rows with equal figures
    // count as equivalent.
    switch (column) {
    case TradePositionLogic::kSortCode:
        return [](P a, P b) { return a->contractNo < b->contractNo; };
    case TradePositionLogic::kSortPrice:
        return [](P a, P b) { return a->currentPrice < b->currentPrice; };
    case TradePositionLogic::kSortHoldYk:
        return [](P a, P b) { return a->holdYk < b->holdYk; };
    case TradePositionLogic::kSortTodayYk:
        return [](P a, P b) { return a->todayYk < b->todayYk; };
    case TradePositionLogic::kSortTotalValue:
        return [](P a, P b) { return a->totalValue < b->totalValue; };
    case TradePositionLogic::kSortBaseTotalValue:
        return [](P a, P b) { return a->hkdValue < b->hkdValue; };
    default:
        // The list's own order: the position number as text, so "P10" comes before "P9".
        return [](P a, P b) { return a->no < b->no; };
    }
}

QString trText(const char* key)
{
    // The keys are Chinese literals, so they must be read as UTF-8 to match.
    return Translator::tr(QString::fromUtf8(key));
}

}  // namespace trade_position_logic
}  // namespace

TradePositionLogic::TradePositionLogic(QObject* parent) : BaseLogic(parent)
{
    m_state.refreshBtn.title = trade_position_logic::trText("刷新");
    m_state.refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
    m_state.refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_state.refreshBtn.size = QSizeF(18, 18);
}

TradePositionLogic::~TradePositionLogic() = default;

void TradePositionLogic::onInit()
{
    // The session controller may be made before or after this one: follow it.
    ControllerRegistry::instance().follow<MainLogic>(this, [this](MainLogic* main) {
        // Without this, a replaced session controller that is still alive would go on triggering
        // redraws here.
        if (m_main)
            disconnect(m_main.data(), nullptr, this, nullptr);
        m_main = main;
        if (!main)
            return;
        // The session redraws its position rows after quotes and selections: the same rows here.
        connect(main, &BaseLogic::changed, this, [this](const QString& part) {
            // Only a redraw is asked for: a quote that changes the sorted figure does not move its
            // row until the next filter or sort. A change reported without a part counts as
            // touching the rows too.
            if (part.isEmpty() || part == TradePositionParts::rows)
                update(TradePositionParts::rows);
        });
        filterPositionList();
    });
    // Pushes hide a loading indicator that is shown, nothing else: a dialog the user has open
    // stays, and so does the keyboard focus.
    m_streamPosition = ::subscribe<EventPositionRefresh>(this, [this](const EventPositionRefresh&) {
        Overlay::current().dismissLoading();
        // A reload by push still drops the selection; only the focus and the loading indicator are
        // left out.
        refreshList(0, false, false);
    });
    m_streamPositionRate = ::subscribe<EventPositionRefreshRate>(this, [this](const EventPositionRefreshRate&) {
        Overlay::current().dismissLoading();
        refreshList(1, false, false);
    });
    // Rebuilds the rows from what the session already holds, without asking for the positions
    // again.
    m_streamPositionOver =
        ::subscribe<EventPositionRefreshOver>(this, [this](const EventPositionRefreshOver&) { filterPositionList(); });
    m_streamPageView = ::subscribe<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& event) {
        if (event.page == trade_position_logic::kPositionPage)
            onShown();
    });
    // Also runs when there is no session yet: the list is then empty and the views are still
    // notified.
    filterPositionList();
}

void TradePositionLogic::onClose()
{
    m_streamPosition.cancel();
    m_streamPositionRate.cancel();
    m_streamPositionOver.cancel();
    m_streamPageView.cancel();
    if (m_main)
        disconnect(m_main.data(), nullptr, this, nullptr);
}

const MainLogic* TradePositionLogic::main() const
{
    return m_main.data();
}

// Returns copies, so the result stays valid when the session's book changes. A code whose position
// has gone since the last filter is skipped, which can make the result shorter than
// positionShowList.
std::vector<StockPositionInfo> TradePositionLogic::rows() const
{
    std::vector<StockPositionInfo> out;
    if (!main())
        return out;
    out.reserve(size_t(m_state.positionShowList.size()));
    const PositionBook& book = main()->state().positionList;
    for (const QString& code : m_state.positionShowList) {
        if (const StockPositionInfo* p = book.find(code))
            out.push_back(*p);
    }
    return out;
}

std::vector<StockPositionInfo> TradePositionLogic::everyRow() const
{
    if (!main())
        return {};
    const auto& positions = main()->state().positionList.positions();
    return {positions.begin(), positions.end()};
}

// Does not touch the shown codes itself; they change when filterPositionList runs next. ispush is
// passed on to the session unchanged.
void TradePositionLogic::refreshList(qint64 ispush, bool withLoading, bool userAction)
{
    m_state.selectPosition.reset();
    if (userAction)
        requestFocus();
    if (m_main)
        m_main->getPositionList(ispush, withLoading);
}

// The views are notified by sort() at the end, so nothing else needs to call update() here. The
// selection is kept even when the filter hides its row.
void TradePositionLogic::filterPositionList(bool userAction)
{
    if (userAction)
        requestFocus();
    m_state.positionShowList.clear();
    if (main()) {
        for (const StockPositionInfo& p : main()->state().positionList.positions())
            if (trade_position_logic::shownUnder(m_state.positionListType, p))
                m_state.positionShowList.append(p.innerCode);
    }
    sort();
}

void TradePositionLogic::changePositionListType(int type)
{
    m_state.positionListType = type;
    filterPositionList(true);
}

// The order alone changes, so the codes already filtered are sorted again without a new pass over
// the session's positions.
void TradePositionLogic::sortBy(int oddCode)
{
    m_state.sortType = SortCode::next(m_state.sortType, oddCode);
    sort();
}

void TradePositionLogic::sort()
{
    if (main()) {
        const PositionBook& book = main()->state().positionList;
        // These pointers lead into the session's book and are used only within this call, while
        // nothing changes it.
        std::vector<const StockPositionInfo*> shown;
        for (const QString& code : std::as_const(m_state.positionShowList))
            if (const StockPositionInfo* p = book.find(code))
                shown.push_back(p);
        const int code = m_state.sortType;
        // Even codes sort their column descending; 0 is the list's own order, ascending.
        const auto less = trade_position_logic::lessOf(code % 2 == 0 && code != 0 ? code - 1 : code);
        // With sortType 4 the comparison is that of code 3, the current price, and the highest
        // comes first.
        const bool descending = code != 0 && code % 2 == 0;
        std::stable_sort(shown.begin(), shown.end(), [&](const StockPositionInfo* a, const StockPositionInfo* b) {
            // Swapping the operands, not negating the result, keeps the comparison strict, so
            // equal rows hold their relative order in both directions.
            return descending ? less(b, a) : less(a, b);
        });
        m_state.positionShowList.clear();
        for (const StockPositionInfo* p : shown)
            m_state.positionShowList.append(p->innerCode);
    }
    update();
}

// The session is told first, then the selection is stored and the rows redrawn, and listeners of
// stockChosen run last, when the state already names the new row. An unknown code changes nothing.
void TradePositionLogic::onPositionClick(const QString& innerCode)
{
    if (!m_main)
        return;
    const StockPositionInfo* position = m_main->state().positionList.find(innerCode);
    if (!position)
        return;
    m_main->onPositionClick(*position);
    m_state.selectPosition = innerCode;
    update(TradePositionParts::rows);
    Q_EMIT stockChosen(innerCode);
}

void TradePositionLogic::keyBoardUp()
{
    moveSelection(-1);
}

void TradePositionLogic::keyBoardDown()
{
    moveSelection(1);
}

void TradePositionLogic::moveSelection(int step)
{
    const QStringList& shown = m_state.positionShowList;
    if (shown.isEmpty())
        return;
    // Stays -1 when nothing is selected or the filter hides the selected row; either arrow key
    // then picks the first row.
    const qsizetype at = m_state.selectPosition ? shown.indexOf(*m_state.selectPosition) : -1;
    qsizetype next = 0;
    if (at >= 0) {
        const qsizetype n = shown.size();
        // Adding n keeps the remainder from going negative and makes the ends wrap: with 5 rows,
        // up from row 0 gives (0 - 1 + 5) % 5 = 4, and down from row 4 gives 0.
        next = (at + step + n) % n;
    }
    onPositionClick(shown[next]);
    m_state.scrollOffset = double(next) * kRowHeight;
    // A count tells two requests for the same offset apart. Row 3 asks for offset 96.
    ++m_state.scrollRequests;
    update(TradePositionParts::scroll);
}

void TradePositionLogic::onShown()
{
    requestFocus();
}

// Counted like the scroll requests, so asking again is a visible change even when nothing else
// differs.
void TradePositionLogic::requestFocus()
{
    ++m_state.focusRequests;
    update(TradePositionParts::focus);
}

void TradePositionLogic::closePosition()
{
    if (!m_state.selectPosition) {
        Overlay::current().toast(trade_position_logic::trText("请先选择一个持仓"));
        return;
    }
    // Copied now, since a push can drop the selection while the question is open; the answer still
    // applies to the position it was asked about.
    const QString code = *m_state.selectPosition;
    Navigator::current().showDialog(
        QString::fromLatin1(TradeDialogRoute::id),
        TradeDialogRoute::argument(trade_position_logic::trText("平仓"), trade_position_logic::trText("您确认将所选持仓合约平仓吗?")), this,
        [this, code](const QVariant& answer) {
            if (!answer.toBool() || !m_main)
                return;
            const StockPositionInfo* position = m_main->state().positionList.find(code);
            if (!position) {
                Overlay::current().toast(trade_position_logic::trText("可平数量为0"));
                return;
            }
            // The rules of this very stock: the order form may hold another stock's, or none.
            ReqMinChange request;
            request.id = QString::number(position->stockId);
            // From here on the indicator has to be taken down on each way out: the failure
            // callback below, the early returns of closeWithRules, and onCloseReply.
            Overlay::current().showLoading();
            TradeOrderApi::getMinChange2(
                this, request, [this, code](const BaseResponse& reply) { closeWithRules(code, reply); },
                [](const BaseResponse& reply) {
                    Overlay::current().dismissLoading();
                    Overlay::current().toast(reply.msg);
                });
        });
}

// Looks the position up afresh, so quantity and price are those held when the rules arrive, not
// those at the time of the question.
void TradePositionLogic::closeWithRules(const QString& innerCode, const BaseResponse& reply)
{
    const StockPositionInfo* position = m_main ? m_main->state().positionList.find(innerCode) : nullptr;
    if (!position) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(trade_position_logic::trText("可平数量为0"));
        return;
    }
    const std::optional<MinChangeModel> rules = MinChangeModel::fromJson(reply.data.toObject());
    // Nothing to close, no price to close at, or a quantity the record cannot carry: said and
    // nothing sent.
    if (const std::optional<TradeNotice> refused = rules ? PositionClose::refusal(*position, *rules) : std::nullopt) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(refused->text());
        return;
    }
    // Unreadable rules skip the refusal above and end here without an order, as do price bands
    // that cannot be read; both give the same message.
    const std::optional<StockSocketOrderInfo> order =
        rules ? PositionClose::order(*position, *rules, PrefKeys::userId.get()) : std::nullopt;
    if (!order) {
        Overlay::current().dismissLoading();
        Overlay::current().toast(trade_position_logic::trText("服务器数据无法读取"));
        return;
    }
    addStockOptional(*position);
    SocketManager::getInstance().sendMessage(StockOrderSendData(*order), this,
                                             [this](const SocketReply& r) { onCloseReply(r); });
}

void TradePositionLogic::onCloseReply(const SocketReply& reply)
{
    Overlay::current().dismissLoading();
    // Any other outcome was reported by the socket itself; an unknown result is never success.
    if (reply.kind != SocketReplyKind::Answered)
        return;
    // An answered frame has three results: a body that cannot be parsed is reported as unknown, a
    // non-zero error code shows the server's own text, and only code 0 counts as accepted.
    const std::optional<OrderResp> resp = PositionClose::replyOf(reply);
    if (!resp)
        Overlay::current().toast(trade_position_logic::trText("委托结果未知"));
    else if (resp->errorcode() != 0)
        Overlay::current().toast(QString::fromStdString(resp->errormsg()));
    else
        Overlay::current().toast(trade_position_logic::trText("委托请求成功"));
}

void TradePositionLogic::addStockOptional(const StockPositionInfo& position)
{
    StockWatchList::addAfterOrder(this, position.stockId, position.innerCode);
}

void TradePositionLogic::closeAllPosition()
{
    // Without a login, a session or a position the press is ignored and no question appears.
    if (!DBManager::getInstance().isStockLogin() || !m_main || m_main->state().positionList.isEmpty())
        return;
    Navigator::current().showDialog(
        QString::fromLatin1(TradeDialogRoute::id),
        TradeDialogRoute::argument(trade_position_logic::trText("全部平仓"), trade_position_logic::trText("您确认将所有持仓合约平仓吗?")), this,
        [this](const QVariant& answer) {
            if (!answer.toBool() || !m_main)
                return;
            // Every market, whatever the filter shows, in the session's order.
            auto* run = new CloseAllRun(m_main->state().positionList.positions(), PrefKeys::userId.get(), this);
            // No pointer to the run is kept here; its replies and messages are its own and do not
            // pass through onCloseReply.
            run->start();
        });
}
