#pragma once

#include <array>

#include <QSet>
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

private:
    void refresh(const QString& part);
    QWidget* buildHeadView();
    void buildListTitle();
    void fitColumns();
    void restyle();
    void retranslate();
    void tapHeader(int section);

    ScreenHost<TradeOrderListLogic> m_host;
    std::array<RadioListTileSuper*, 4> m_tiles{};
    std::array<QLabel*, 4> m_tileTitles{};
    OBIconButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_divider = nullptr;
    QTableView* m_list = nullptr;
    // The order numbers of the last load, by which a new order is told.
    QSet<qint64> m_listedOrders;
    RecordHeaderView* m_header = nullptr;
    RowTableModel<StockOrderRecordInfo, qint64>* m_model = nullptr;
    EventSubscription m_language;
};
