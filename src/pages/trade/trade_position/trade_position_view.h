#pragma once

#include <QWidget>

#include "pages/trade/trade_position/trade_position_logic.h"
#include "services/bean/trade_record_models.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class OutlinedButton;
class QPropertyAnimation;
class QTableView;
class RecordCellDelegate;
class RecordHeadRow;
class RecordHeaderView;

// The positions tab of the trade screen: the head row (market filter, refresh, "平仓" and
// "全部平仓"), a divider, the column header with its sort icons and the rows of the session's
// positions, one table for all of them. The trade screen keeps it alive while other tabs show.
class TradePositionPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradePositionPage)
public:
    static constexpr int kRowHeight = 32;

    explicit TradePositionPage(QWidget* parent = nullptr);
    ~TradePositionPage() override;

    TradePositionLogic& logic() const { return m_host.logic(); }
    QTableView* table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);
    void refreshSizes();
    // Each column as wide as its share, never narrower than its title and widest cell; the
    // figures in the one size that the list of every market would take at this width.
    void placeColumns();
    void scrollTo(double offset);
    void tapRow(const QPoint& point);
    // Takes the focus and scrolls when the logic asked for it since the last look.
    void applyRequests();

    ScreenHost<TradePositionLogic> m_host{this, &TradePositionPage::refresh};
    RecordHeadRow* m_head = nullptr;
    OutlinedButton* m_close = nullptr;
    OutlinedButton* m_closeAll = nullptr;
    QWidget* m_divider = nullptr;
    QTableView* m_table = nullptr;
    RecordHeaderView* m_header = nullptr;
    RecordCellDelegate* m_cells = nullptr;
    RowTableModel<StockPositionInfo>* m_model = nullptr;
    // Every position whatever the filter, never shown: the figures' size is measured over it.
    RowTableModel<StockPositionInfo>* m_everyRow = nullptr;
    QPropertyAnimation* m_scrollAnimation = nullptr;
    EventSubscription m_language;
    int m_focusSeen = 0;
    int m_scrollSeen = 0;
};
