#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/bean/bank_card_models.h"

// What the bank-card tab shows and what its dialogs read: the cards of the last non-empty reply,
// the selected one, the mode of the card form and the user values read from the local database.
struct MyBankCardState {
    QList<BankCardListModel> cardList;
    int selectIndex = 0;
    std::optional<BankCardListModel> selectCard;
    // The card form changes selectCard (true) or adds a card (false).
    bool isModify = false;
    // selectCard is another bank's card (bankCode "QTYH"); set by modify and view.
    bool isOtherBank = false;
    // 0 personal forms, any other value the institution forms; 1 also forbids changes.
    qint64 organUserType = 0;
    QString realName;
    QString mail;
    bool isOpenAccount = false;
    // The local user values have been read.
    bool userRead = false;

    int cardCount() const { return int(cardList.size()); }
    bool canAdd() const { return organUserType != 1; }
    bool canModify() const { return organUserType != 1 && cardCount() >= 1; }
    bool canView() const { return cardCount() >= 1; }
    bool canDelete() const { return organUserType != 1 && cardCount() >= 2; }
    bool isOrgan() const { return organUserType != 0; }
};
