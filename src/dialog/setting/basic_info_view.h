#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/basic_info_logic.h"

class QLabel;
class QPushButton;
class SettingModifyRow;

// The basic-information tab of the settings: the account card (name, gender, Orba ID, securities
// account), the masked phone number and e-mail address with their "修改" buttons, and the
// logout. The controller is the one registered while the settings dialog is open.
class BasicInfoPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BasicInfoPage)
public:
    explicit BasicInfoPage(QWidget* parent = nullptr);
    ~BasicInfoPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCard();
    void refresh();
    void retranslate();

    // Gone once the dialog has closed, while this page waits for its deletion.
    QPointer<BasicInfoLogic> m_logic;
    QWidget* m_card = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_gender = nullptr;
    QLabel* m_ids = nullptr;
    SettingModifyRow* m_phone = nullptr;
    SettingModifyRow* m_mail = nullptr;
    QPushButton* m_logout = nullptr;
};
