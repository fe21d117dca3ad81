#pragma once

#include <QWidget>

#include "pages/finance/finance_record_logic.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class OBIconButton;
class QLabel;
class QPushButton;
class QTableView;

// The financing-records tab of the account page: the action row that the selected contract's
// status allows, over the table of applications and contracts.
class FinanceRecordPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceRecordPage)
public:
    explicit FinanceRecordPage(QWidget* parent = nullptr);
    ~FinanceRecordPage() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();
    void fitColumns();
    QPushButton* actionButton(const char* name);

    ScreenHost<FinanceRecordLogic> m_host{this, &FinanceRecordPage::refresh};
    RowTableModel<RespFinanceRecord, qint64>* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_note = nullptr;
    OBIconButton* m_refresh = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
    QPushButton* m_third = nullptr;
    QPushButton* m_letter = nullptr;
};
