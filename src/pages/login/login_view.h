#pragma once

#include <QPointer>
#include <QWidget>

class BaseLogic;

// The login window: a placeholder that registers its controller until the screen is built.
class LoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginPage)
public:
    explicit LoginPage(QWidget* parent = nullptr);
    ~LoginPage() override;

private:
    QPointer<BaseLogic> m_logic;
};
