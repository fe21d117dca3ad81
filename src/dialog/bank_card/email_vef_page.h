#pragma once

#include <memory>

#include "dialog/bank_card/card_email_code_dialog.h"
#include "pages/bank_card/email_vef_logic.h"

// Deletes the selected card once the e-mailed code is typed; opened by the bank-card tab.
class EmailVefPage final : public CardEmailCodeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmailVefPage)
public:
    explicit EmailVefPage(std::unique_ptr<EmailVefLogic> logic, QWidget* parent = nullptr);
    ~EmailVefPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    EmailVefLogic& logic() const { return static_cast<EmailVefLogic&>(codeLogic()); }
};
