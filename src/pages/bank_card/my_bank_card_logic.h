#pragma once

#include <QString>

#include "common/base_logic.h"
#include "pages/bank_card/my_bank_card_state.h"
#include "utils/eventbus/event_bus.h"

// The controller of the bank-card tab: loads the cards, keeps one selected and opens the card
// forms, the view dialogs and the e-mail check of a delete. It lives as long as the tab does.
class MyBankCardLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyBankCardLogic)
public:
    // The dialogs it opens by id.
    static inline const QString kPersonalFormDialog = QStringLiteral("bank_card_form");
    static inline const QString kOrganFormDialog = QStringLiteral("bank_card_organ_form");
    static inline const QString kCheckDialog = QStringLiteral("bank_card_check");
    static inline const QString kCheckOrganDialog = QStringLiteral("bank_card_check_organ");
    static inline const QString kDeleteDialog = QStringLiteral("bank_card_delete_code");
    static inline const QString kOtherBankCode = QStringLiteral("QTYH");

    explicit MyBankCardLogic(QObject* parent = nullptr);
    ~MyBankCardLogic() override;

    void onInit() override;
    void onClose() override;

    const MyBankCardState& state() const { return m_state; }

    // Reads the stored user (kind, name, address) and whether the securities account is open.
    void initUserInfo();
    void initBankCardListData();
    void clickBankIndex(int index);
    // True with an opened account; otherwise toasts "您还没有开户".
    bool isCheckOpen();

    void addCard();
    void modifyCard();
    void checkCard();
    void deleteCard();

private:
    void open(const QString& dialog, const QVariant& argument = {});

    MyBankCardState m_state;
    EventSubscription m_resultSubscription;
    // Replies of an older list request are dropped.
    quint64 m_loadSerial = 0;
};
