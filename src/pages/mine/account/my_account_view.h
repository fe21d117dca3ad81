#pragma once

#include <QWidget>

#include "pages/mine/account/my_account_logic.h"
#include "widgets/screen_host.h"

class MyOperationPage;
class MyTitleShowPage;
class OBIconButton;
class QLabel;
class QPushButton;
class QStackedWidget;

// The account panel of the account page: title row with the refresh, the information-update
// banner, the account header with the total principal, the HKD and CNH grids and the operation
// row. Every value is the session's; it redraws when the main window announces a change.
class MyAccountPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAccountPage)
public:
    explicit MyAccountPage(QWidget* parent = nullptr);
    ~MyAccountPage() override;

    MyAccountLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTitleRow();
    QWidget* buildBanner();
    QWidget* buildNoAccountCard();
    QWidget* buildAccountBox();
    void refresh(const QString& part);
    void showUser();
    void showTotal();
    void restyle();

    ScreenHost<MyAccountLogic> m_host{this, &MyAccountPage::refresh};
    QLabel* m_title = nullptr;
    QWidget* m_accentBar = nullptr;
    OBIconButton* m_refresh = nullptr;
    QPushButton* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QWidget* m_bannerGap = nullptr;
    QStackedWidget* m_header = nullptr;
    QLabel* m_noAccount = nullptr;
    QLabel* m_noAccountText = nullptr;
    QPushButton* m_openAccount = nullptr;
    QWidget* m_accountBox = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_gender = nullptr;
    QLabel* m_idLabel = nullptr;
    QLabel* m_accountLabel = nullptr;
    QLabel* m_notSignedIn = nullptr;
    QLabel* m_total = nullptr;
    MyTitleShowPage* m_grids = nullptr;
    MyOperationPage* m_operations = nullptr;
};
