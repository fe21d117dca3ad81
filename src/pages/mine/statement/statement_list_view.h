#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QWidget>

#include "services/bean/statement_models.h"
#include "widgets/row_table_model.h"

class QTableView;

// One statement as the list shows it: its place in the reply, its date.
struct StatementRow {
    int position = 0;
    QString date;

    bool operator==(const StatementRow&) const = default;
};

// The statements of the statements dialog: a line above the list while there is a statement,
// then one row 32 high per statement with its date and a "发送" button at the right, whose press
// calls `send` with the row's index. Fixed colours, the same in both themes.
class StatementListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatementListPage)
public:
    static constexpr int kListHeight = 320;
    static constexpr int kRowHeight = 32;

    StatementListPage(std::function<void(int)> send, QWidget* parent = nullptr);
    ~StatementListPage() override;

    void showStatements(const QList<RespStatement>& statements);
    QTableView* table() const { return m_table; }
    // Where the "发送" button of `row` stands, in the table's viewport.
    QRect sendRect(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> m_send;
    QWidget* m_line = nullptr;
    QTableView* m_table = nullptr;
    RowTableModel<StatementRow, int>* m_model = nullptr;
};
