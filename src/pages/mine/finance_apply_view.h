#pragma once

#include <QWidget>

class QLabel;

// The financing application panel beside the account panel.
// Until its screen is built it shows its title as a placeholder.
class FinanceApplyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceApplyPage)
public:
    explicit FinanceApplyPage(QWidget* parent = nullptr);
    ~FinanceApplyPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
};
