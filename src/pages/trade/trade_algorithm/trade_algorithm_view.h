#pragma once

#include <QWidget>

#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

// One row of the list as the table holds it: the server's record and its highlight.
struct TradeAlgorithmRow {
    TradeAlgorithmDetail detail;

    bool operator==(const TradeAlgorithmRow& other) const;
};

class OBIconButton;
class QLabel;
class RecordHeaderView;
class QTableView;
class RadioListTileSuper;

// The trade screen's bottom tab of algorithmic orders: the kind radios and the refresh button
// over the list, whose last column carries the links of each row's status. Up and Down move the
// selection while the tab has the focus.
class TradeAlgorithmPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAlgorithmPage)
public:
    explicit TradeAlgorithmPage(QWidget* parent = nullptr);
    ~TradeAlgorithmPage() override;

    // How the cells stand now: the room between a cell's edge and its text, and whether the times
    // take two lines, the day over the hour. Both give way to spare the list its sideways scroll.
    struct CellFit {
        int inset = 6;
        bool timesWrap = false;
    };

    TradeAlgorithmLogic& logic() const { return m_host.logic(); }
    // Where a link of a row sits in the list's viewport; empty when the row has no such link.
    QRect linkRect(int row, TradeAlgorithmLogic::Link link) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();
    void fitColumns();
    void tapCell(const QPoint& point);

    ScreenHost<TradeAlgorithmLogic> m_host{this, &TradeAlgorithmPage::refresh};
    QList<RadioListTileSuper*> m_radios;
    QLabel* m_allTitle = nullptr;
    OBIconButton* m_refresh = nullptr;
    QTableView* m_table = nullptr;
    RecordHeaderView* m_header = nullptr;
    CellFit m_cellFit;
    RowTableModel<TradeAlgorithmRow, qint64>* m_model = nullptr;
};
