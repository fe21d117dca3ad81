#pragma once

#include <QPointF>
#include <QString>

#include "common/base_logic.h"
#include "common/row_list_input.h"
#include "common/row_list_taps.h"
#include "kline_chart/quote_day_rule.h"
#include "pages/market/market_state.h"
#include "utils/eventbus/event_bus.h"

class QTimer;
namespace HqMsg {
class YsHqInfo;
}
struct RespStockTick;

// The parts of the market list that the controller marks changed.
namespace MarketParts {
// The market buttons, the column header and the scroll-bar strip.
inline const QString buttons = QStringLiteral("choose_market_btn");
// The rows were replaced (another market).
inline const QString list = QStringLiteral("market_list");
// The list is to take state().scroll.
inline const QString scroll = QStringLiteral("market_scroll");
// The row list is to take the keyboard focus.
inline const QString focus = QStringLiteral("market_focus");
// One row, by its position.
QString row(int index);
// The position of a row part; -1 for any other part.
int rowOf(const QString& part);
}  // namespace MarketParts

// The controller of the market list (page 0): the market buttons, the rows of the chosen market,
// a snapshot and a quote subscription of the window of rows around the anchor, live quotes merged
// into their rows, and the row selection by pointer and keys.
class MarketLogic final : public BaseLogic, public RowListInput {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MarketLogic)
public:
    // How long scrolling must rest before the window follows it.
    static constexpr int kReanchorWaitMs = 1000;
    // A second tap on the selected row within this time opens the stock.
    static constexpr qint64 kDoubleTapMs = RowListTaps::kDoubleTapMs;
    // A pointer that moved farther than this between down and up makes no tap.
    static constexpr double kTapSlop = RowListTaps::kTapSlop;
    // The length of the animated scroll to the selection.
    static constexpr int kScrollAnimationMs = 200;

    explicit MarketLogic(QObject* parent = nullptr);
    ~MarketLogic() override;

    const MarketState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Snapshot of the window around `anchor`.
    void getStockMarketInit(int anchor, bool clearSelected = false);
    // Replaces the feed's market keys by those of the window around `anchor`.
    void subscribe(int anchor);
    // Shows the rows of market `id`.
    void changeMarket(int id);
    // A tap on market button `index`: opens its drop-down, or chooses a button without one.
    void onChooseMarketDroDown(int index);
    // Selects market button `index` and shows its market.
    void onChooseMarket(int index);
    // The drop-down of button `index` was closed by a tap outside it.
    void onDropDownDismissed(int index);
    // Item `item` of button `index`'s drop-down was chosen.
    void onDropDownItem(int index, int item);
    void handleMarket(const HqMsg::YsHqInfo& quote);
    void changeLanguage();
    void changeTheme();

    // RowListInput
    void setListGeometry(double offset, double height) override;
    void onRowPointerDown(int index, QPointF position) override;
    void onRowPointerMove(int index, QPointF position) override;
    void onRowPointerUp(int index) override;
    bool handleKeyEvent(int key) override;

    // Vertical scrolling of the rows ended at `offset` pixels.
    void onScrollEnd(double offset);
    void onStockClick(int index);
    void onStockDoubleClick(int index);

    bool isReanchorPending() const;
    // Snapshot replies handled so far, failures included (tests wait for them).
    int snapshotsAnswered() const { return m_snapshotsAnswered; }

private:
    void applySnapshot(const RespStockTick& reply, bool clearSelected);
    void reanchor();
    void scrollToSelected();
    void buildButtons();
    void buildTitles();
    StockInfo* rowAt(int index) const;

    MarketState m_state;
    QTimer* m_reanchorWait = nullptr;
    double m_restOffset = 0;
    int m_snapshotsAnswered = 0;
    // Which live quotes and snapshots the rows take.
    QuoteDayRule m_quoteDays;
    EventSubscription m_streamMarket;
    EventSubscription m_streamConnected;
    EventSubscription m_streamPage;
    EventSubscription m_streamTheme;
    EventSubscription m_streamLanguage;
};
