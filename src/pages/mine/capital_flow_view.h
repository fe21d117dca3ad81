#pragma once

#include <QWidget>

class QLabel;

// The capital-flow tab of the account page: the records of money in and out.
// Until its screen is built it shows its title as a placeholder.
class CapitalFlowPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CapitalFlowPage)
public:
    explicit CapitalFlowPage(QWidget* parent = nullptr);
    ~CapitalFlowPage() override;

private:
    QLabel* m_title = nullptr;
};
