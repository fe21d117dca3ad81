#pragma once

#include <memory>

#include <QWidget>

#include "pages/bank_card/my_bank_card_logic.h"
#include "widgets/screen_host.h"

class MyCardListPage;
class MyCardOperatePage;

// The bank-card tab of the account page: the operation bar over the table of the customer's
// cards. The controller starts when the tab is first shown (the account page builds its tabs at
// once); the tab is kept alive, so the controller, the list and the selection last the session.
class MyBankCardPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyBankCardPage)
public:
    explicit MyBankCardPage(QWidget* parent = nullptr);
    ~MyBankCardPage() override;

    // The controller, started now when the tab has not been shown yet.
    MyBankCardLogic& logic();
    bool isStarted() const { return m_host != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    std::unique_ptr<ScreenHost<MyBankCardLogic>> m_host;
    MyCardOperatePage* m_operate = nullptr;
    MyCardListPage* m_list = nullptr;
};
