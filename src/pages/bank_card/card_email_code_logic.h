#pragma once

#include <functional>
#include <memory>

#include "common/base_logic.h"
#include "common/countdown_ticker.h"
#include "common/dialog_close.h"
#include "pages/bank_card/card_email_code_state.h"

class TextEditingController;
struct BaseResponse;

// The shared part of the two dialogs that confirm a card change with an e-mailed code: the
// address, the code request with its one-second countdown, the code box and the close. The
// subclasses send the change itself.
class CardEmailCodeLogic : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardEmailCodeLogic)
public:
    // `ticker` defaults to the event loop's timer (tests pass a clock of their own).
    explicit CardEmailCodeLogic(std::unique_ptr<CountdownTicker> ticker = {}, QObject* parent = nullptr);
    ~CardEmailCodeLogic() override;

    void onInit() override;

    const CardEmailCodeState& state() const { return m_state; }
    TextEditingController* codeController() const { return m_code; }

    // The address the session holds now: the signed-in user's, else the stored row's.
    static QString currentMail();

    void sendEmailCode();
    void changeSendCode(const QString& text);
    // The check of the code, then the change; a success closes the dialog and tells the list.
    virtual void submit() = 0;
    // Lets go of the controller and closes the dialog, on the next turn of the event loop.
    void deleteLogic();

protected:
    // False (after the toast) when no code was typed.
    bool checkCode();
    // The end of a change: the indicator goes, the dialog closes, `toastKey` (when not empty)
    // is shown and the list reloads.
    void finishChange(const QString& toastKey);
    static void failChange(const BaseResponse& failure);

    CardEmailCodeState m_state;

private:
    void tick();

    std::unique_ptr<CountdownTicker> m_ticker;
    TextEditingController* m_code = nullptr;
    DialogClose m_close;
};
