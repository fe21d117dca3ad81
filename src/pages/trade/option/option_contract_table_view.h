#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QWidget>

#include "pages/trade/option/option_contract_cells.h"
#include "pages/trade/option/option_history_state.h"
#include "widgets/row_table_model.h"

class QTableView;

// A wide contract table: one header and every row in one view with one horizontal scroll bar
// under it, so they always stand at one offset, and no limit on the number of rows. The last
// column is the "详情" link, which reports the row's contract id: it stands pinned at the right
// edge in a narrow view of its own beside the table, on the same rows, while the other columns
// scroll sideways, so a window too narrow for every column still shows each row's link.
class OptionContractTable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionContractTable)
public:
    using CellText = std::function<QString(const TradeOptionModel&, int column)>;

    OptionContractTable(const QList<OptionContractCells::Column>& columns, CellText cell,
                        std::function<void(qint64 id)> onDetail, QWidget* parent = nullptr);
    ~OptionContractTable() override;

    void showRows(const std::vector<OptionContractRow>& rows);
    QTableView* table() const { return m_table; }
    // The pinned view that shows the link column.
    QTableView* links() const { return m_links; }
    // Clicks the "详情" link of row `row`, as a user would.
    void openDetail(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Model = RowTableModel<OptionContractRow, int>;

    void restyle();
    // Fits the columns to the rows now when the table is shown, else once it shows: a hidden tab
    // whose rows a quote rewrites would measure every cell for nobody.
    void fitColumns();
    void fitColumnsNow();
    // The pinned view is as wide as its column and the vertical scroll bar while that shows.
    void fitLinks();

    QList<OptionContractCells::Column> m_columns;
    std::function<void(qint64)> m_onDetail;
    QTableView* m_table = nullptr;
    QTableView* m_links = nullptr;
    Model* m_model = nullptr;
    bool m_fitPending = false;
};
