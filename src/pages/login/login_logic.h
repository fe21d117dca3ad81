#pragma once

#include "common/base_logic.h"
#include "pages/login/login_state.h"

// The controller of the login window.
class LoginLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginLogic)
public:
    explicit LoginLogic(QObject* parent = nullptr);

    const LoginState& state() const { return m_state; }

private:
    LoginState m_state;
};
