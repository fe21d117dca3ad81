/*
 * Finishes a card save by adding the typed code to the request the card form built and sending it,
 * for a personal or an institution's card. The constructor used decides which of the two optional
 * requests is filled, and submit() follows that choice. Each send works on a copy, so the stored
 * request stays as the form handed it over and every submit starts again from it.
 */
#include "pages/bank_card/my_email_code_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"

MyEmailCodeLogic::MyEmailCodeLogic(ReqAddBankCard request, bool isModify, std::unique_ptr<CountdownTicker> ticker)
    : CardEmailCodeLogic(std::move(ticker)), m_request(std::move(request))
{
    m_state.isModify = isModify;
}

MyEmailCodeLogic::MyEmailCodeLogic(ReqAddOrganBankCard request, bool isModify,
                                   std::unique_ptr<CountdownTicker> ticker)
    : CardEmailCodeLogic(std::move(ticker)), m_organRequest(std::move(request))
{
    m_state.isModify = isModify;
}

MyEmailCodeLogic::~MyEmailCodeLogic() = default;

void MyEmailCodeLogic::submit()
{
    if (isOrgan())
        submitOrganInfo();
    else
        submitInfo();
}

void MyEmailCodeLogic::submitInfo()
{
    // The request is tested first, so checkCode() does not run when this object holds an
    // institution's request.
    if (!m_request || !checkCode())
        return;
    ReqAddBankCard request = *m_request;
    // As typed: the server decides what a code with spaces is worth.
    request.code = m_state.sendCode;
    Overlay::current().showLoading();
    // Chosen before the call and captured by value, because the reply may come after this function
    // has returned.
    const QString done = m_state.isModify ? QStringLiteral("修改成功") : QStringLiteral("添加成功");
    BankCardApi::addBankCard(
        this, request, [this, done](const BaseResponse&) { finishChange(done); }, &CardEmailCodeLogic::failChange);
}

void MyEmailCodeLogic::submitOrganInfo()
{
    if (!m_organRequest || !checkCode())
        return;
    ReqAddOrganBankCard request = *m_organRequest;
    request.code = m_state.sendCode;
    Overlay::current().showLoading();
    BankCardApi::addOrganBankCard(
        this, request, [this](const BaseResponse&) { finishChange(QString()); }, &CardEmailCodeLogic::failChange);
}
