#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QPushButton;

// The placeholder shown where a signed-in trade account's figures would be: a picture, a grey
// line and an outlined button. Login type 1 (an account not signed in) asks the user to sign in;
// any other type says that there is no trade account and offers to open one. Its texts are
// shown as written, in Chinese in every language.
class TradeLoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeLoginPage)
public:
    static constexpr int kHeight = 180;

    TradeLoginPage(std::function<void()> onTradeLogin, std::function<void()> onOpenAccount, QWidget* parent = nullptr);
    ~TradeLoginPage() override;

    void setLoginType(int loginType);

private:
    // The picture and texts of the login type.
    void showLook();

    std::function<void()> m_onTradeLogin;
    std::function<void()> m_onOpenAccount;
    int m_loginType = 0;
    QLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_button = nullptr;
};
