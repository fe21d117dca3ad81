/*
 * Deletes the selected card: submit() takes the typed code from the inherited state and the card's
 * id from the bank-card tab's controller, and sends both. A failure only toasts, so the dialog
 * stays open for another try.
 */
#include "pages/bank_card/email_vef_logic.h"

#include "common/controller_registry.h"
#include "pages/bank_card/my_bank_card_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"

EmailVefLogic::EmailVefLogic(std::unique_ptr<CountdownTicker> ticker) : CardEmailCodeLogic(std::move(ticker)) {}

EmailVefLogic::~EmailVefLogic() = default;

void EmailVefLogic::submit()
{
    if (!checkCode())
        return;
    const MyBankCardLogic* list = ControllerRegistry::instance().find<MyBankCardLogic>();
    // The tab that opened the dialog holds the card; without it there is nothing to delete.
    if (!list || !list->state().selectCard)
        return;
    ReqDeleteBankCard request;
    request.id = QString::number(list->state().selectCard->id);
    request.code = m_state.sendCode;
    Overlay::current().showLoading();
    // The empty key makes a successful delete close the dialog without a toast.
    BankCardApi::deleteBankCard(
        this, request, [this](const BaseResponse&) { finishChange(QString()); }, &CardEmailCodeLogic::failChange);
}
