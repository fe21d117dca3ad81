#pragma once

#include <QPointer>

#include "pages/bank_card/my_card_pop_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class AccountNumberField;
class MyAlertButtonPage;
class MyAlertFieldPage;
class MyBankOtherPage;
class PopLayer;
class QVBoxLayout;

// The personal card form: name, card number, the bank and, for a listed bank, country, province,
// city and branch (another bank: a detail box), and the submit that hands over to the e-mail
// check. The pickers open as anchored pop-ups inside the dialog. A click outside does not close it.
class MyCardPopPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardPopPage)
public:
    static constexpr QSize kSize{360, 410};

    explicit MyCardPopPage(QWidget* parent = nullptr);
    ~MyCardPopPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MyCardPopLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Choice {
        QWidget* holder = nullptr;
        MyAlertButtonPage* field = nullptr;
        QString value;
    };

    void refresh(const QString& part);
    Choice makeChoice(const char* name, const char* label, void (MyCardPopLogic::*show)(), QWidget* parent);
    void setChoice(Choice& choice, const char* label, void (MyCardPopLogic::*show)(), const QString& value);
    void openPicker(MyCardPopLogic::Picker picker);
    void dropFocus();

    ScreenHost<MyCardPopLogic> m_host{this, &MyCardPopPage::refresh};
    AccountNumberField* m_number = nullptr;
    Choice m_bank;
    Choice m_country;
    Choice m_province;
    Choice m_city;
    QWidget* m_listed = nullptr;
    MyAlertFieldPage* m_branch = nullptr;
    MyBankOtherPage* m_other = nullptr;
    int m_openedSerial = 0;
    QPointer<PopLayer> m_pop;
};
