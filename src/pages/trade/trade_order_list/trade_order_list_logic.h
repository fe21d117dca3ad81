#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "common/base_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_state.h"
#include "utils/eventbus/event_bus.h"

struct SocketReply;

// The controller of the orders tab: loads the current orders, filters them by status tab, sorts
// them by a header tap, keeps the ticks and cancels the ticked orders over the trading socket.
class TradeOrderListLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeOrderListLogic)
public:
    // The status tabs.
    static constexpr int kAll = 0;
    static constexpr int kPending = 1;
    static constexpr int kFilled = 2;
    static constexpr int kCancelled = 3;
    // The page id that redraws the rows only.
    static constexpr char kItemPart[] = "order_list_item";
    // The bottom page of the trade screen that shows this tab.
    static constexpr int kTabPage = 1;
    // The status a row takes while its cancel is under way; set here, never by the server.
    static constexpr char kCancellingStatus[] = "999";

    // skipAlgorithmId: the algorithmic order whose child orders the trade screen was asked to
    // show when it built this tab; 0 for none.
    explicit TradeOrderListLogic(int skipAlgorithmId = 0);
    ~TradeOrderListLogic() override;

    void onInit() override;
    void onClose() override;

    const TradeOrderListState& state() const { return m_state; }

    // Loads the current orders, of one algorithmic order when algorithmId is not 0. Nothing
    // happens without a signed-in trade account.
    void getOrderList(int algorithmId = 0, bool withLoading = false);
    // The refresh button: every current order, behind the loading indicator.
    void refreshList();
    void changeOrderListType(int type);
    void filterOrderList();

    // Header taps of the sortable columns.
    void sortCode();
    void sortOrderStatus();
    void sortOrderPrice();
    void sortOrderAmount();

    // Ticks or unticks the shown row with that order number; a row being cancelled ignores it.
    void onOrderChoose(qint64 orderNo);
    void onChooseAll();
    void onCancelAll();

    // Pending orders can be cancelled: statuses "1" to "4" and "6".
    static bool isCancelable(const StockOrderRecordInfo& row);
    // The button "撤单": asks, then sends one cancel per ticked order that can be cancelled.
    void cancelOrders();

    // The rows shown under a status tab, in the order of `rows`.
    static std::vector<StockOrderRecordInfo> rowsOfType(const std::vector<StockOrderRecordInfo>& rows, int type);
    // Orders rows in place by a sort code.
    static void sortRows(std::vector<StockOrderRecordInfo>& rows, int sortType);

Q_SIGNALS:
    // The tab should take the keyboard focus.
    void focusRequested();

private:
    struct CancelRun;

    void tapHeader(int odd);
    void sort();
    void runCancels(const std::vector<StockOrderRecordInfo>& rows);
    void onCancelReply(const std::shared_ptr<CancelRun>& run, const QString& name, const SocketReply& reply);
    void markCancelling(qint64 orderNo);

    TradeOrderListState m_state;
    int m_skipAlgorithmId = 0;
    EventSubscription m_streamOrder;
    EventSubscription m_streamPageView;
    EventSubscription m_streamPlaced;
    EventSubscription m_streamLanguage;
};
