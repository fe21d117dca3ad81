/*
 * Holds the state behind the orders tab and turns events, header taps and button presses into
 * changes of it. getOrderList replaces the full list, filterOrderList copies the rows of the
 * current tab into the shown list, and update() tells the page to redraw. Ticks live twice, as a
 * flag on the shown row and as a number in selectedOrders, so the methods that change one change
 * the other. A cancel goes from cancelOrders through the confirmation to runCancels, and its
 * replies meet again in onCancelReply through a shared CancelRun.
 */
#include "pages/trade/trade_order_list/trade_order_list_logic.h"

#include <algorithm>
#include <utility>

#include "common/sort_code.h"
#include "common/controls/tip_dialog_route.h"
#include "pages/trade/order_trade/trade_deal/model/trade_order_model.h"
#include "services/api/trade_info_api.h"
#include "services/protobuf/trade_msg.pb.h"
#include "utils/common/console.h"
#include "utils/common/navigator.h"
#include "utils/common/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_events.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/socket_reply.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/translation/translator.h"

namespace {
namespace trade_order_list_logic {

// The trading server's reply frame: a 16-byte header before the OrderResp.
constexpr int kReplyHeader = 16;

// The odd sort codes of the four sortable columns.
constexpr int kSortCode = 1;
// A column owns its odd code and the even one after it, which means descending; status therefore
// owns 3 and 4.
constexpr int kSortStatus = 3;
constexpr int kSortPrice = 5;
constexpr int kSortAmount = 7;

// The local mark "999" is not among them, so a row whose cancel is under way drops out of the
// pending tab at the next filtering and cannot be cancelled again while marked.
bool isPendingStatus(const QString& status)
{
    return status == QLatin1String("1") || status == QLatin1String("2") || status == QLatin1String("3")
           || status == QLatin1String("4") || status == QLatin1String("6");
}

// a before b in ascending order of the column that owns `odd`.
bool ascending(int odd, const StockOrderRecordInfo& a, const StockOrderRecordInfo& b)
{
    // Strict comparisons, as std::stable_sort requires; an unknown code calls all rows equal and
    // so leaves their order alone. Status sorts by its displayed text, hence by language, and not
    // by the code in row.status.
    switch (odd) {
    case kSortCode:
        return a.contractNo < b.contractNo;
    case kSortStatus:
        return a.statusStr < b.statusStr;
    case kSortPrice:
        return a.orderPrice < b.orderPrice;
    case kSortAmount:
        return a.orderAmount < b.orderAmount;
    default:
        return false;
    }
}

}  // namespace trade_order_list_logic
}  // namespace

// One press of "撤单" after its confirmation: the replies counted so far and the refusals. The
// replies of a run may come in any order; each callback carries the name of its own order.
struct TradeOrderListLogic::CancelRun {
    // sent is the target: the run is over when replies reaches it. errors collects one line per
    // order that was refused or whose result could not be read.
    int sent = 0;
    int replies = 0;
    QString errors;
};

TradeOrderListLogic::TradeOrderListLogic(int skipAlgorithmId) : m_skipAlgorithmId(skipAlgorithmId) {}

TradeOrderListLogic::~TradeOrderListLogic() = default;

void TradeOrderListLogic::onInit()
{
    // Set before the first load so that a later page event with id 0 sees a filter in force and
    // reloads the full list.
    m_state.algorithmId = m_skipAlgorithmId;
    getOrderList(m_state.algorithmId);
    m_streamOrder = ::subscribe<EventOrderRefresh>(this, [this](const EventOrderRefresh&) { getOrderList(); });
    // Sides and statuses are the server's words in the session's language: asked for again.
    m_streamLanguage = ::subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        getOrderList(m_state.algorithmId);
    });
    m_streamPlaced = ::subscribe<EventOrderPlaced>(this, [this](const EventOrderPlaced& e) {
        m_state.placedOrderNo = e.orderNo;
        update();
    });
    m_streamPageView = ::subscribe<EventTradePageViewChange>(this, [this](const EventTradePageViewChange& e) {
        if (int(e.page) != kTabPage)
            return;
        Q_EMIT focusRequested();
        Console::print(QStringLiteral("algorithmId: ") + QString::number(e.algorithmId));
        // A nonzero id loads that order's children. An id of 0 reloads just when a filter was in
        // force, so plain tab switching costs no request.
        if (e.algorithmId != 0) {
            m_state.algorithmId = e.algorithmId;
            getOrderList(e.algorithmId, true);
        } else if (m_state.algorithmId != 0) {
            m_state.algorithmId = 0;
            getOrderList(0, true);
        }
    });
}

// Ends the subscriptions taken in onInit, so that no event starts a load after the page has
// closed.
void TradeOrderListLogic::onClose()
{
    m_streamOrder.cancel();
    m_streamPageView.cancel();
    m_streamPlaced.cancel();
    m_streamLanguage.cancel();
}

void TradeOrderListLogic::getOrderList(int algorithmId, bool withLoading)
{
    if (!DBManager::getInstance().isStockLogin())
        return;
    ReqStockOrderList request;
    request.cancel = 1;
    request.type = 1;
    if (algorithmId != 0)
        request.algoId = algorithmId;
    TradeInfoApi::getTradeOrderList(
        this, request,
        [this, withLoading](const RespStockOrderList& reply) {
            m_state.orderList.assign(reply.data.cbegin(), reply.data.cend());
            // Ticks do not survive a reload: the flags are cleared here, and filterOrderList
            // empties selectedOrders.
            for (StockOrderRecordInfo& row : m_state.orderList)
                row.selected = false;
            filterOrderList();
            // A reload that a push brought stays silent.
            if (reply.data.isEmpty() && withLoading)
                Overlay::current().toast(Translator::tr(QStringLiteral("暂无数据")));
        },
        [](const BaseResponse& failure) { Overlay::current().toast(failure.msg); }, withLoading);
}

void TradeOrderListLogic::refreshList()
{
    Q_EMIT focusRequested();
    getOrderList(0, true);
}

void TradeOrderListLogic::changeOrderListType(int type)
{
    m_state.orderListType = type;
    filterOrderList();
}

void TradeOrderListLogic::filterOrderList()
{
    // Unticks first, since selectedOrders would otherwise name rows that the new tab does not
    // show. The fresh copies come from orderList, whose flags a tick never touches.
    onCancelAll();
    m_state.orderShowList = rowsOfType(m_state.orderList, m_state.orderListType);
    update();
}

std::vector<StockOrderRecordInfo> TradeOrderListLogic::rowsOfType(const std::vector<StockOrderRecordInfo>& rows,
                                                                  int type)
{
    std::vector<StockOrderRecordInfo> shown;
    for (const StockOrderRecordInfo& row : rows) {
        const QString& s = row.status;
        bool take = false;
        // A status outside these groups, such as "5" or the mark "999", appears under the all tab
        // alone; an unknown type yields an empty list.
        switch (type) {
        case kAll:
            take = true;
            break;
        case kPending:
            take = trade_order_list_logic::isPendingStatus(s);
            break;
        case kFilled:
            take = s == QLatin1String("7");
            break;
        case kCancelled:
            take = s == QLatin1String("8") || s == QLatin1String("9");
            break;
        default:
            break;
        }
        if (take)
            shown.push_back(row);
    }
    return shown;
}

void TradeOrderListLogic::sortRows(std::vector<StockOrderRecordInfo>& rows, int sortType)
{
    // Codes from 0 down mean newest first by orderDate; rows of equal date keep their order.
    if (sortType <= 0) {
        std::stable_sort(rows.begin(), rows.end(), [](const StockOrderRecordInfo& a, const StockOrderRecordInfo& b) {
            return a.orderDate > b.orderDate;
        });
        return;
    }
    // Maps an even code to its column's odd one: 6 becomes 5, the price, in descending order.
    // Descending swaps the arguments rather than negating the result, because a negated less-than
    // would put equal rows before each other and break the sort.
    const int odd = sortType % 2 == 1 ? sortType : sortType - 1;
    if (sortType % 2 == 1)
        std::stable_sort(rows.begin(), rows.end(), [odd](const auto& a, const auto& b) { return trade_order_list_logic::ascending(odd, a, b); });
    else
        std::stable_sort(rows.begin(), rows.end(), [odd](const auto& a, const auto& b) { return trade_order_list_logic::ascending(odd, b, a); });
}

void TradeOrderListLogic::sort()
{
    // Both lists are sorted so that switching tabs afterwards keeps the chosen order, as
    // rowsOfType preserves the order of its input.
    sortRows(m_state.orderShowList, m_state.sortType);
    sortRows(m_state.orderList, m_state.sortType);
    update(QString::fromLatin1(kItemPart));
}

void TradeOrderListLogic::tapHeader(int odd)
{
    m_state.sortType = SortCode::next(m_state.sortType, odd);
    sort();
}

void TradeOrderListLogic::sortCode()
{
    tapHeader(trade_order_list_logic::kSortCode);
}

void TradeOrderListLogic::sortOrderStatus()
{
    tapHeader(trade_order_list_logic::kSortStatus);
}

void TradeOrderListLogic::sortOrderPrice()
{
    tapHeader(trade_order_list_logic::kSortPrice);
}

void TradeOrderListLogic::sortOrderAmount()
{
    tapHeader(trade_order_list_logic::kSortAmount);
}

void TradeOrderListLogic::onOrderChoose(qint64 orderNo)
{
    auto row = std::find_if(m_state.orderShowList.begin(), m_state.orderShowList.end(),
                            [orderNo](const StockOrderRecordInfo& r) { return r.orderNo == orderNo; });
    // The order may have left the shown list since the tap was aimed; then nothing changes.
    if (row == m_state.orderShowList.end() || row->status == QLatin1String(kCancellingStatus))
        return;
    row->selected = !row->selected;
    std::vector<qint64>& ticked = m_state.selectedOrders;
    const auto at = std::find(ticked.begin(), ticked.end(), orderNo);
    if (row->selected && at == ticked.end())
        ticked.push_back(orderNo);
    else if (!row->selected && at != ticked.end())
        ticked.erase(at);
    // With three rows shown, ticking the third turns the header box on and unticking one turns it
    // off.
    m_state.isChooseAll = ticked.size() == m_state.orderShowList.size();
    update(QString::fromLatin1(kItemPart));
}

void TradeOrderListLogic::onChooseAll()
{
    m_state.isChooseAll = !m_state.isChooseAll;
    m_state.selectedOrders.clear();
    // Rows being cancelled are ticked too; the cancel passes them over.
    for (StockOrderRecordInfo& row : m_state.orderShowList) {
        row.selected = m_state.isChooseAll;
        if (m_state.isChooseAll)
            m_state.selectedOrders.push_back(row.orderNo);
    }
    update(QString::fromLatin1(kItemPart));
}

void TradeOrderListLogic::onCancelAll()
{
    m_state.isChooseAll = false;
    m_state.selectedOrders.clear();
    for (StockOrderRecordInfo& row : m_state.orderShowList)
        row.selected = false;
    update(QString::fromLatin1(kItemPart));
}

bool TradeOrderListLogic::isCancelable(const StockOrderRecordInfo& row)
{
    return trade_order_list_logic::isPendingStatus(row.status);
}

void TradeOrderListLogic::cancelOrders()
{
    if (m_state.selectedOrders.empty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("请先选择一个订单")));
        return;
    }
    // The rows as they stand now: one marked as being cancelled since it was ticked fails the test.
    std::vector<StockOrderRecordInfo> rows;
    for (qint64 orderNo : m_state.selectedOrders) {
        const auto row = std::find_if(m_state.orderShowList.cbegin(), m_state.orderShowList.cend(),
                                      [orderNo](const StockOrderRecordInfo& r) { return r.orderNo == orderNo; });
        if (row != m_state.orderShowList.cend() && isCancelable(*row))
            rows.push_back(*row);
    }
    if (rows.empty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("暂无可撤订单")));
        return;
    }
    // The callback owns a copy of the rows, so a reload while the dialog is open changes neither
    // which orders are cancelled nor their names.
    Navigator::current().showDialog(
        QString::fromLatin1(TradeDialogRoute::id),
        TradeDialogRoute::argument(Translator::tr(QStringLiteral("撤单")),
                                   Translator::tr(QStringLiteral("您确认将所选委托合约撤销吗?"))),
        this, [this, rows](const QVariant& answer) {
            if (answer.toBool())
                runCancels(rows);
        });
}

void TradeOrderListLogic::runCancels(const std::vector<StockOrderRecordInfo>& rows)
{
    Overlay::current().showLoading();
    auto run = std::make_shared<CancelRun>();
    // The full count is fixed before the first send. Counted up inside the loop, an early reply
    // could match it and end the run with orders still to go.
    run->sent = int(rows.size());
    for (const StockOrderRecordInfo& row : rows) {
        // Marked before sending, so that the row shows the new status and refuses ticks while the
        // request is on its way.
        markCancelling(row.orderNo);
        StockCancelOrderInfo cancel;
        cancel.userId = PrefKeys::userId.get();
        cancel.orderId = row.orderNo;
        const QString name = row.contractName;
        SocketManager::getInstance().sendMessage(
            StockCancelOrderSendData(cancel), this,
            [this, run, name](const SocketReply& reply) { onCancelReply(run, name, reply); });
    }
}

void TradeOrderListLogic::markCancelling(qint64 orderNo)
{
    const QString text = Translator::tr(QStringLiteral("撤单中"));
    // Both lists hold their own copies: marking just the shown one would lose the mark at the next
    // tab switch, marking just the full one would not show.
    for (auto* rows : {&m_state.orderList, &m_state.orderShowList}) {
        for (StockOrderRecordInfo& row : *rows) {
            if (row.orderNo == orderNo) {
                row.status = QString::fromLatin1(kCancellingStatus);
                row.statusStr = text;
            }
        }
    }
    update(QString::fromLatin1(kItemPart));
}

void TradeOrderListLogic::onCancelReply(const std::shared_ptr<CancelRun>& run, const QString& name,
                                        const SocketReply& reply)
{
    // Without an answer the socket has hidden the loading indicator and said why; the run never
    // completes and the rows stay marked until the next load. An unknown result is no success.
    if (reply.kind != SocketReplyKind::Answered)
        return;
    // Counted even when the answer is a refusal or unreadable, since the run ends by the number of
    // answers.
    ++run->replies;
    OrderResp resp;
    // The length test comes first: a shorter frame would give the parser a pointer past its end
    // and a negative size. A 40-byte frame leaves 24 bytes for the message.
    if (reply.frame.size() < trade_order_list_logic::kReplyHeader
        || !resp.ParseFromArray(reply.frame.constData() + trade_order_list_logic::kReplyHeader, int(reply.frame.size() - trade_order_list_logic::kReplyHeader))) {
        run->errors += name + QLatin1Char(':') + Translator::tr(QStringLiteral("委托结果未知")) + QLatin1Char('\n');
    } else if (resp.errorcode() != 0) {
        run->errors += name + QLatin1Char(':') + QString::fromStdString(resp.errormsg()) + QLatin1Char('\n');
    }
    // For three orders with one refusal, the first two replies stop here and the third closes the
    // indicator and shows the dialog with one line.
    if (run->replies != run->sent)
        return;
    Overlay::current().dismissLoading();
    if (run->errors.isEmpty()) {
        Overlay::current().toast(Translator::tr(QStringLiteral("撤单请求成功")));
        return;
    }
    Navigator::current().showDialog(QString::fromLatin1(TipDialogRoute::id),
                                    TipDialogRoute::argument(Translator::tr(QStringLiteral("提示")), run->errors), this,
                                    [](const QVariant&) {});
}
