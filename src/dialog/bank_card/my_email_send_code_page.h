#pragma once

#include <functional>

#include <QPushButton>

// The outlined code button of the card e-mail checks: shows the countdown caption and acts only
// while it is active.
class MyEmailSendCodePage final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyEmailSendCodePage)
public:
    MyEmailSendCodePage(std::function<void()> onSend, QWidget* parent = nullptr);
    ~MyEmailSendCodePage() override;

    void show(bool active, const QString& caption);
};
