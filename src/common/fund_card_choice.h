#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "services/bean/bank_card_models.h"

class QObject;

// The card a deposit notice or a withdrawal goes through: the customer's cards of one kind, each
// with the tail the pickers show, and how a card and the picker of cards look.
class FundCardChoice final {
public:
    // The picker of cards: rows of this height, at most this many before it scrolls.
    static constexpr int kRowHeight = 30;
    static constexpr int kRowsShown = 6;

    using Loaded = std::function<void(const QList<BankCardListModel>& cards)>;

    // Asks for the cards of `type` ("1" deposit, "2" withdrawal). `loaded` gets them with their
    // tails set; an empty reply keeps whatever is shown, so it does not run. A failure is
    // toasted. The loading indicator is dismissed either way.
    static void load(QObject* context, const QString& type, Loaded loaded);
    // The last 4 characters of the shown card number, when it is longer than that.
    static QString tailOf(const QString& cardNoEdit);
    // Bank name, two blanks, "尾号" in the current language and the tail ("尾号8901",
    // "Ending in 8901").
    static QString title(const BankCardListModel& card);
    // The height of the picker for `cards` cards.
    static int popupHeight(qsizetype cards);
};
