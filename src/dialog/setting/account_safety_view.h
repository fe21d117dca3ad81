#pragma once

#include <QWidget>

class QLabel;

// A tab of the settings dialog that shows its title only, until the account-safety switches and
// password changes are built here.
class AccountSafetyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSafetyPage)
public:
    explicit AccountSafetyPage(QWidget* parent = nullptr);
    ~AccountSafetyPage() override;

private:
    void retranslate();

    QLabel* m_title = nullptr;
};
