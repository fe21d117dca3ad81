#pragma once

#include <QWidget>

class QLabel;

// The bank-card tab of the account page: the customer's cards.
// Until its screen is built it shows its title as a placeholder.
class MyBankCardPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyBankCardPage)
public:
    explicit MyBankCardPage(QWidget* parent = nullptr);
    ~MyBankCardPage() override;

private:
    QLabel* m_title = nullptr;
};
