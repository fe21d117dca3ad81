#pragma once

#include <QWidget>

class CardEmailCodeLogic;
class MyEmailSendCodePage;
class QLabel;
struct CardEmailCodeState;

// The inside of both card e-mail check dialogs: the header, the masked address, the code box
// with its button and the submit button.
class CardEmailCodeBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardEmailCodeBody)
public:
    CardEmailCodeBody(CardEmailCodeLogic* logic, QWidget* parent = nullptr);
    ~CardEmailCodeBody() override;

    void show(const CardEmailCodeState& state);

private:
    QLabel* m_mail = nullptr;
    MyEmailSendCodePage* m_send = nullptr;
};
