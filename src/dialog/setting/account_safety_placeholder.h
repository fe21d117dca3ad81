#pragma once

#include <functional>

#include <QWidget>

// What the account-safety tab shows instead of its switches: a picture, a line and a button.
// Its texts are shown as written, in Chinese in every language; it keeps the dark look in both
// themes.
class AccountSafetyPlaceholder final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountSafetyPlaceholder)
public:
    struct Look {
        QString objectName;
        QString image;
        QString text;
        QString button;
        int buttonWidth = 0;
    };

    AccountSafetyPlaceholder(const Look& look, std::function<void()> action, QWidget* parent = nullptr);
    ~AccountSafetyPlaceholder() override;

    // Without a trade login: "登录交易账户后查看详情".
    static Look unLoginAccount();
    // Without a trade account: "你当前未开通交易账户" and the way to open one.
    static Look unopenAccount();

protected:
    void paintEvent(QPaintEvent* event) override;
};
