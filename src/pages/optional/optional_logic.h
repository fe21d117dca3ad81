#pragma once

#include <optional>

#include <QPointF>
#include <QString>

#include "common/base_logic.h"
#include "common/row_list_input.h"
#include "common/row_list_taps.h"
#include "common/stock_watch_list.h"
#include "kline_chart/quote_day_rule.h"
#include "pages/optional/optional_state.h"
#include "utils/eventbus/event_bus.h"

namespace HqMsg {
class YsHqInfo;
}
struct RespOptionalList;
struct RespStockTick;

// The parts of the watch list that the controller marks changed.
namespace OptionalParts {
// The tab bar.
inline const QString buttons = QStringLiteral("choose_market_btn");
// The rows were refilled (a load, a tab switch, a sort).
inline const QString list = QStringLiteral("optional_list");
// The list is to take state().scroll.
inline const QString scroll = QStringLiteral("optional_scroll");
// The row list is to take the keyboard focus.
inline const QString focus = QStringLiteral("optional_focus");
// The selection marks changed outside the shown tab's rows.
inline const QString marks = QStringLiteral("optional_marks");
// One row, by its position in stockList.
QString row(int index);
// The position of a row part; -1 for any other part.
int rowOf(const QString& part);
}  // namespace OptionalParts

// The controller of the watch list, which the server keeps: one for the process, made with the
// watch-list page and found by the other screens in the registry. It loads the list, keeps its
// own copies of the entries the universe knows, splits them into the four tabs, orders them by
// the sort code, snapshots and subscribes the rows, merges live quotes and handles selection,
// keys and the opening of a stock.
class OptionalLogic final : public BaseLogic, public StockWatchList, public RowListInput {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalLogic)
public:
    static constexpr int kWatchPage = 1;
    static constexpr qint64 kDoubleTapMs = RowListTaps::kDoubleTapMs;
    static constexpr double kTapSlop = RowListTaps::kTapSlop;
    static constexpr int kScrollAnimationMs = 200;
    static constexpr double kRowHeight = 36.8;
    // Only this group kind of the server's reply holds the watch list.
    static constexpr qint64 kStockGroup = 3;

    explicit OptionalLogic(QObject* parent = nullptr);
    ~OptionalLogic() override;

    const OptionalState& state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // StockWatchList
    bool hasStocks() const override { return !m_state.stockAllListMaps.isEmpty(); }
    void subscribe() override;
    void getOptionalList() override;
    bool isOptional(const QString& innerCode) const override;

    void changeMarket(int tab);
    void getOptionalMarketInit();
    void handleMarket(const HqMsg::YsHqInfo& quote);
    // Tab button `index` of marketBtn was tapped.
    void onChooseMarket(int index);
    // A header tap: the column's untranslated heading.
    void sort(const QString& key);
    void changeLanguage();
    void changeTheme();

    // RowListInput
    void setListGeometry(double offset, double height) override;
    void onRowPointerDown(int index, QPointF position) override;
    void onRowPointerMove(int index, QPointF position) override;
    void onRowPointerUp(int index) override;
    bool handleKeyEvent(int key) override;

    void onStockClick(int index);
    void onStockDoubleClick(int index);
    void onStockClick(const StockInfo& stock) override;  // StockWatchList

    // The compact list: the same pointer bookkeeping over stockAllListMaps. A pointer up on row
    // `index` of the full list says what the tap was and moves the shared selection index.
    using CompactTap = RowListTaps::Tap;
    CompactTap onCompactPointerUp(int index);
    // An arrow key in the compact list: the full-list row it selects (the shared selection index
    // moves to it); none for any other key or at either end.
    std::optional<int> onCompactKey(int key);
    static constexpr double kCompactRowHeight = 49;

    // Replies handled so far, failures included (tests wait for them).
    int loadsAnswered() const { return m_loadsAnswered; }
    int snapshotsAnswered() const { return m_snapshotsAnswered; }

private:
    void applyList(const RespOptionalList& reply);
    void applySnapshot(const RespStockTick& reply);
    void onPageView(double page);
    void scrollToSelected();
    void buildButtons();
    void buildTitles();
    void updateRowsOf(const StockInfo* stock);
    const QList<StockRef>* tabRows(int tab) const;
    StockInfo* rowAt(int index) const;

    OptionalState m_state;
    int m_loadsAnswered = 0;
    int m_snapshotsAnswered = 0;
    // Which live quotes and snapshots the rows take.
    QuoteDayRule m_quoteDays;
    EventSubscription m_streamMarket;
    EventSubscription m_streamPageView;
    EventSubscription m_streamMQConnected;
    EventSubscription m_streamTheme;
    EventSubscription m_streamLanguage;
};
