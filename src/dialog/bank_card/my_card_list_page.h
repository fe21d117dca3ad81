#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "widgets/row_table_model.h"

class QLabel;
class QTableView;
struct MyBankCardState;

// One row of the card table.
struct CardRow {
    QString key;
    QString cardNo;
    QString bankName;
    QString logo;

    bool operator==(const CardRow&) const = default;
};

// The card table: a bordered box with a header and one row per card (number, bank logo and
// name); the selected row is highlighted and a click selects another.
class MyCardListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardListPage)
public:
    MyCardListPage(std::function<void(int)> onSelect, QWidget* parent = nullptr);
    ~MyCardListPage() override;

    void show(const MyBankCardState& state);
    QTableView* table() const { return m_table; }
    int selectedRow() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    RowTableModel<CardRow>* m_model = nullptr;
    QTableView* m_table = nullptr;
    int m_selected = 0;
};
