#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "pages/mine/capital_flow_cells.h"
#include "pages/mine/capital_flow_state.h"
#include "widgets/row_table_model.h"

class QTableView;

// The capital-flow table: a head row over one row per record, laid out by the record type of
// the rows (deposit, exchange or the other layout), columns sharing the width by their weights.
// The cells' texts and colours come from CapitalFlowCells.
class FlowListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlowListPage)
public:
    explicit FlowListPage(QWidget* parent = nullptr);
    ~FlowListPage() override;

    // Shows `rows` as records of `tableType` (a label key).
    void showRows(const std::vector<CapitalFlowRow>& rows, const QString& tableType);
    QTableView* table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Model = RowTableModel<CapitalFlowRow, int>;

    void restyle();
    void fitColumns();

    QTableView* m_table = nullptr;
    Model* m_model = nullptr;
    QString m_tableType;
    CapitalFlowCells::Layout m_layout = CapitalFlowCells::Layout::Deposit;
};
