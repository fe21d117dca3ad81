#pragma once

#include <QWidget>

#include "pages/login/login_logic.h"
#include "widgets/screen_host.h"

class QLabel;

// The login window: a placeholder on its screen host until the screen is built.
class LoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginPage)
public:
    explicit LoginPage(QWidget* parent = nullptr);

private:
    void refresh(const QString& part);

    ScreenHost<LoginLogic> m_host{this, &LoginPage::refresh};
    QLabel* m_title = nullptr;
};
