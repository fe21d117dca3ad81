#pragma once

#include <memory>

#include "dialog/bank_card/card_email_code_dialog.h"
#include "pages/bank_card/my_email_code_logic.h"

// Completes a card save with the e-mailed code; opened by the card forms with their request.
class MyEmailCodePage final : public CardEmailCodeDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyEmailCodePage)
public:
    explicit MyEmailCodePage(std::unique_ptr<MyEmailCodeLogic> logic, QWidget* parent = nullptr);
    ~MyEmailCodePage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MyEmailCodeLogic& logic() const { return static_cast<MyEmailCodeLogic&>(codeLogic()); }
};
