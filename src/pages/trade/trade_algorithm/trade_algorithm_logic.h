#pragma once

#include <optional>

#include "common/base_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_state.h"
#include "utils/eventbus/event_bus.h"

class ParamMap;

// The algorithm-order monitor: lists the user's algorithmic orders by kind, moves the selection
// with the arrow keys, opens the details and the stop confirmations, stops orders and asks the
// trade screen for the child orders of one.
class TradeAlgorithmLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAlgorithmLogic)
public:
    static constexpr int kRowHeight = 32;

    explicit TradeAlgorithmLogic(QObject* parent = nullptr);
    ~TradeAlgorithmLogic() override;

    void onInit() override;
    void onClose() override;

    const TradeAlgorithmState& state() const { return m_state; }

    // Loads the list; without a kind the request carries "algoType" null, with 0 it is empty.
    void getAlgorithmList(std::optional<int> value);
    void refreshList();
    // A kind radio; the one already set sends nothing.
    void changeOrderListType(int kind);
    void keyBoardDown();
    void keyBoardUp();
    // A row clicked (by index in the list): highlighted, kept as the selection, and its stock
    // announced to the trade screen when the universe knows it.
    void onPositionClick(int row);
    // "委托": the child orders of the row in the orders tab. A row without its id fires nothing.
    void orderSkipAction(int row);
    void orderDetailDialog(int row);
    void orderTerminateDialog(int row);
    void terminateAndRevocationDialog(int row);

    // The links of the "操作" column for a status: "1" detail and stop, "2" all four, any other
    // detail and the child orders.
    enum class Link {
        Detail,
        Orders,
        Terminate,
        TerminateAndCancel,
    };
    static QList<Link> linksFor(const QString& status);

Q_SIGNALS:
    // The row's stock for the order forms and the chart.
    void stockChosen(const QString& innerCode);

private:
    void onAlgoClick(int row);
    void moveTo(int target);
    std::optional<int> selectedIndex() const;
    void stop(int row, int stopType, const char* dialogId);

    TradeAlgorithmState m_state;
    EventSubscription m_streamAlgoList;
    EventSubscription m_streamLanguage;
};
