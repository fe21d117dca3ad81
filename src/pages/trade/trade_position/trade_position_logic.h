#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "common/base_logic.h"
#include "pages/trade/trade_position/trade_position_state.h"
#include "services/bean/trade_record_models.h"
#include "utils/eventbus/event_bus.h"

class MainLogic;
struct BaseResponse;
struct SocketReply;

// The parts of the positions tab that the controller marks changed.
namespace TradePositionParts {
// The figures of the shown rows changed in place (live quotes, the selection); the session's
// own id for its position rows.
inline const QString rows = QStringLiteral("trade_position_list");
// The list is to take state().scrollOffset, animated.
inline const QString scroll = QStringLiteral("trade_position_scroll");
// The list is to take the keyboard focus.
inline const QString focus = QStringLiteral("trade_position_focus");
}  // namespace TradePositionParts

// The controller of the positions tab of the trade screen: the session's positions (kept by
// MainLogic) filtered by market and sorted by one of six columns, one selected row that the arrow
// keys move and that loads its stock into the order form, and the closing of the selected
// position or of all of them. The keyboard focus is taken only on the user's own actions; pushes
// of the trading server reload the rows without it.
class TradePositionLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePositionLogic)
public:
    static constexpr double kRowHeight = 32;
    static constexpr int kScrollAnimationMs = 200;
    // The odd (ascending) codes of the sortable columns; the next even code sorts descending.
    static constexpr int kSortCode = 1;
    static constexpr int kSortPrice = 3;
    static constexpr int kSortHoldYk = 5;
    static constexpr int kSortTodayYk = 7;
    static constexpr int kSortTotalValue = 9;
    static constexpr int kSortBaseTotalValue = 11;

    explicit TradePositionLogic(QObject* parent = nullptr);
    ~TradePositionLogic() override;

    const TradePositionState& state() const { return m_state; }
    // The shown rows as the session holds them now, in the shown order.
    std::vector<StockPositionInfo> rows() const;
    // Every position of the session whatever the filter, in the session's order.
    std::vector<StockPositionInfo> everyRow() const;

    void onInit() override;
    void onClose() override;

    // The refresh button: drops the selection, takes the focus and reloads behind the loading
    // indicator. Pushes reload with userAction false, which leaves the focus where it is.
    void refreshList(qint64 ispush = 0, bool withLoading = true, bool userAction = true);
    // Rebuilds the rows from the session's positions for the filter, then sorts them.
    void filterPositionList(bool userAction = false);
    void changePositionListType(int type);
    // A tap on the header of the column owning `oddCode`.
    void sortBy(int oddCode);
    // A tap on a row (or an arrow key): selects it and hands its stock to the trade screen.
    void onPositionClick(const QString& innerCode);
    void keyBoardUp();
    void keyBoardDown();
    // The trade screen shows this tab (again).
    void onShown();

    // "平仓": closes the selected position after the question, with the rules of its own stock.
    void closePosition();
    // "全部平仓": closes every position of the account after the question.
    void closeAllPosition();

Q_SIGNALS:
    // A row was chosen: the trade screen hands it to its order form and chart (clickOptionList).
    void stockChosen(const QString& innerCode);

private:
    const MainLogic* main() const;
    void sort();
    void moveSelection(int step);
    void requestFocus();
    void closeWithRules(const QString& innerCode, const BaseResponse& reply);
    void onCloseReply(const SocketReply& reply);
    void addStockOptional(const StockPositionInfo& position);

    TradePositionState m_state;
    QPointer<MainLogic> m_main;
    EventSubscription m_streamPosition;
    EventSubscription m_streamPositionRate;
    EventSubscription m_streamPositionOver;
    EventSubscription m_streamPageView;
};
