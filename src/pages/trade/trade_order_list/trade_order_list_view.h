#pragma once

#include <array>
#include <optional>

#include <QPoint>
#include <QWidget>

#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class OBIconButton;
class QLabel;
class QPushButton;
class QTableView;
class RadioListTileSuper;
class RecordHeaderView;

// The orders tab of the trade screen: the head row with the status tabs, the refresh button and
// "撤单", then the current orders with a check box per row and four sortable columns. Building it
// registers its controller; the trade screen keeps it alive while other tabs show.
class TradeOrderListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeOrderListPage)
public:
    // skipAlgorithmId: the algorithmic order whose child orders the trade screen was asked to
    // show when it builds this tab; 0 for none.
    explicit TradeOrderListPage(int skipAlgorithmId = 0, QWidget* parent = nullptr);
    ~TradeOrderListPage() override;

    // The columns, left to right.
    enum Column {
        Check,
        Name,
        Code,
        Currency,
        Direction,
        Status,
        Price,
        Amount,
        Open,
        Dealt,
        Gap1,
        Kind,
        AvgPrice,
        Gap2,
        OrderTime,
        LastDealTime,
        ColumnCount,
    };

    QString getCodeSortImage() const;
    QString getStatusSortImage() const;
    QString getPriceSortImage() const;
    QString getAmountSortImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row held in place across a reload: its order and its top in the list's viewport.
    struct Anchor {
        qint64 orderNo = 0;
        int top = 0;
    };

    void refresh(const QString& part);
    // The order under the pointer when it is over the list, else the topmost shown one.
    std::optional<Anchor> anchorRow() const;
    // Scrolls so that the anchored order stands where it stood (when it is still listed).
    void keepStill(const std::optional<Anchor>& anchor);
    // The first load's latest order, or the order the user just placed, once it is listed.
    void bringIntoView();
    // The order of the row at `pos` of the list's viewport; 0 for none.
    qint64 orderAt(QPoint pos) const;
    QWidget* buildHeadView();
    void buildListTitle();
    void fitColumns();
    void retranslate();
    void tapHeader(int section);

    ScreenHost<TradeOrderListLogic> m_host;
    std::array<RadioListTileSuper*, 4> m_tiles{};
    std::array<QLabel*, 4> m_tileTitles{};
    OBIconButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_divider = nullptr;
    QTableView* m_list = nullptr;
    // Whether a load has listed orders yet: the first one brings its latest order into view.
    bool m_listed = false;
    // The placed order last brought into view.
    qint64 m_shownPlaced = 0;
    // Where the pointer is over the list's viewport; none while it is elsewhere.
    std::optional<QPoint> m_pointer;
    // The order a press went down on: the release ticks it when it comes up on the same order,
    // wherever a reload between the two has put the rows.
    qint64 m_pressedOrder = 0;
    RecordHeaderView* m_header = nullptr;
    RowTableModel<StockOrderRecordInfo, qint64>* m_model = nullptr;
    EventSubscription m_language;
};
