#pragma once

#include <array>
#include <optional>

#include "common/base_logic.h"
#include "common/dialog_close.h"
#include "services/bean/bank_card_models.h"

class TextEditingController;

// What the institution card form shows besides its boxes.
struct MyCardOrganPopState {
    bool isModify = false;
    // The id of the card being changed.
    std::optional<qint64> cardId;
};

// The controller of the institution card form: six free boxes, pre-filled from the selected
// card when changing it, checked in order, then handed to the e-mail check as a save request.
class MyCardOrganPopLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardOrganPopLogic)
public:

    enum class Box {
        BankAccount,
        BankNumber,
        BankName,
        SwiftCode,
        Route,
        BankAddress,
    };
    static constexpr int kBoxCount = 6;
    static constexpr int kMaxLength = 20;

    // The outcome of the submit's checks, in the order they run.
    enum class Check {
        Passed,
        NoBankAccountName,
        NoBankAccount,
        NoBankName,
        NoSwiftCode,
        NoRoute,
        NoBankAddress,
    };

    explicit MyCardOrganPopLogic(QObject* parent = nullptr);
    ~MyCardOrganPopLogic() override;

    void onInit() override;

    const MyCardOrganPopState& state() const { return m_state; }
    TextEditingController* controller(Box box) const { return m_boxes[size_t(box)]; }

    Check check() const;
    static QString checkKey(Check check);
    // The save request as the boxes hold it, without the code.
    ReqAddOrganBankCard request() const;
    // Checks, then closes the form and opens the e-mail check with the request.
    void submit();
    void closeDialog();

private:
    MyCardOrganPopState m_state;
    std::array<TextEditingController*, kBoxCount> m_boxes{};
    DialogClose m_close;
};
