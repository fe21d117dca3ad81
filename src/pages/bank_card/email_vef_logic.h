#pragma once

#include "pages/bank_card/card_email_code_logic.h"

// Deletes the card selected in the bank-card tab once the e-mailed code is typed.
class EmailVefLogic final : public CardEmailCodeLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailVefLogic)
public:
    explicit EmailVefLogic(std::unique_ptr<CountdownTicker> ticker = {});
    ~EmailVefLogic() override;

    void submit() override;
};
