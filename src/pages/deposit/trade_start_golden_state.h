#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "services/bean/bank_card_models.h"

// What the deposit notice holds besides the amount (whose text the logic's controller keeps).
struct TradeStartGoldenState {
    // The currency sent: 0 none, 2 HKD, 3 USD, 4 CNH.
    int goldenCurrency = 0;
    // The currency credited: 0 none, 1 HKD, 2 CNH.
    int accountCurrency = 0;
    // The object ids of the two proof pictures; present only once that slot's latest upload
    // succeeded.
    std::optional<QString> imgId;
    std::optional<QString> imgTwoId;
    // The local paths of the two pictures; empty while a slot is empty.
    QString img;
    QString imgTwo;
    std::optional<BankCardListModel> selectedCard;
    // The customer's deposit cards, each with its tail set.
    QList<BankCardListModel> cardList;
    // Counts the cards chosen from the pop-up; the view closes the pop-up when it moves.
    int cardChoices = 0;
};
