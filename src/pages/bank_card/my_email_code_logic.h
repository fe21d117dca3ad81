#pragma once

#include <optional>

#include <QMetaType>

#include "pages/bank_card/card_email_code_logic.h"
#include "services/bean/bank_card_models.h"

// Completes a card save: the card form hands over its request without the code; this adds the
// typed code and sends it.
class MyEmailCodeLogic final : public CardEmailCodeLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyEmailCodeLogic)
public:
    // The dialog the card forms open with their request as the argument.
    static inline const QString kDialogId = QStringLiteral("bank_card_save_code");

    // A personal save.
    MyEmailCodeLogic(ReqAddBankCard request, bool isModify, std::unique_ptr<CountdownTicker> ticker = {});
    // An institution's save.
    MyEmailCodeLogic(ReqAddOrganBankCard request, bool isModify, std::unique_ptr<CountdownTicker> ticker = {});
    ~MyEmailCodeLogic() override;

    bool isOrgan() const { return m_organRequest.has_value(); }
    void submit() override;
    void submitInfo();
    void submitOrganInfo();

private:
    std::optional<ReqAddBankCard> m_request;
    std::optional<ReqAddOrganBankCard> m_organRequest;
};

Q_DECLARE_METATYPE(ReqAddBankCard)
Q_DECLARE_METATYPE(ReqAddOrganBankCard)
