#pragma once

#include <QWidget>

#include "pages/bank_card/my_bank_card_logic.h"
#include "widgets/screen_host.h"

class MyCardListPage;
class MyCardOperatePage;

// The bank-card tab of the account page: the operation bar over the table of the customer's
// cards. The tab is kept alive, so its controller, the list and the selection last the session.
class MyBankCardPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyBankCardPage)
public:
    explicit MyBankCardPage(QWidget* parent = nullptr);
    ~MyBankCardPage() override;

    MyBankCardLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<MyBankCardLogic> m_host{this, &MyBankCardPage::refresh};
    MyCardOperatePage* m_operate = nullptr;
    MyCardListPage* m_list = nullptr;
};
