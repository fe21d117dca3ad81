#pragma once

#include <functional>

#include <QHash>
#include <QWidget>

#include "pages/mine/account/account_operations.h"

class OBIconButton;
class QLabel;
class QPushButton;

// The operation row under the account figures: the field-explanation link, the rate button and
// the five money buttons. It exists only for a signed-in trade account; a button the customer's
// kind does not allow is dimmed and does nothing.
class MyOperationPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyOperationPage)
public:
    struct Actions {
        std::function<void(AccountOperations::Operation)> operate;
        std::function<void()> todayRate;
        std::function<void()> assetDesc;
    };

    MyOperationPage(Actions actions, QWidget* parent = nullptr);
    ~MyOperationPage() override;

    // Shows or hides the row and enables its buttons for the session.
    void showFor(int loginType, qint64 organUserType);

    QPushButton* button(AccountOperations::Operation operation) const { return m_buttons.value(operation); }

private:
    void restyle();

    Actions m_actions;
    QWidget* m_row = nullptr;
    QPushButton* m_link = nullptr;
    OBIconButton* m_rate = nullptr;
    QHash<AccountOperations::Operation, QPushButton*> m_buttons;
};
