#pragma once

#include <QWidget>

class QLabel;

// The financing-records tab of the account page: applications and contracts.
// Until its screen is built it shows its title as a placeholder.
class FinanceRecordPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceRecordPage)
public:
    explicit FinanceRecordPage(QWidget* parent = nullptr);
    ~FinanceRecordPage() override;

private:
    QLabel* m_title = nullptr;
};
