/*
 * Fetches the bank cards of one type, adds the short number ending to each and formats them for a
 * picker. load() fills the tail that title() later reads, so a card that skipped load() may show
 * none.
 */
#include "common/fund_card_choice.h"

#include "services/api/bank_card_api.h"
#include "utils/common/overlay.h"
#include "utils/translation/translator.h"

void FundCardChoice::load(QObject* context, const QString& type, Loaded loaded)
{
    ReqBankList request;
    request.type = type;
    BankCardApi::getBankCardList(
        context, request,
        [loaded = std::move(loaded)](const QList<BankCardListModel>& cards) {
            Overlay::current().dismissLoading();
            if (cards.isEmpty())
                return;
            QList<BankCardListModel> withTails;
            withTails.reserve(cards.size());
            // Taken by value, since the reply's list is const and the tail is set on a copy.
            for (BankCardListModel card : cards) {
                card.cardNoTail = tailOf(card.cardNoEdit);
                withTails.append(card);
            }
            loaded(withTails);
        },
        [](const BaseResponse& failure) {
            Overlay::current().dismissLoading();
            Overlay::current().toast(failure.msg);
        });
}

QString FundCardChoice::tailOf(const QString& cardNoEdit)
{
    // "12345" gives "2345"; "1234" gives an empty text, as it has no more than four characters.
    return cardNoEdit.size() > 4 ? cardNoEdit.right(4) : QString();
}

QString FundCardChoice::title(const BankCardListModel& card)
{
    const QString word = Translator::tr(QStringLiteral("尾号"));
    // A word in letters ("Ending in") takes a space before the digits; the Chinese runs on.
    const bool spaced = !card.cardNoTail.isEmpty() && !word.isEmpty() && word.back().script() == QChar::Script_Latin;
    // With an empty tail the word still stands, but without a blank after it.
    return card.bankName + QStringLiteral("  ") + word + (spaced ? QStringLiteral(" ") : QString()) + card.cardNoTail;
}

int FundCardChoice::popupHeight(qsizetype cards)
{
    // 4 cards give 120; 9 cards are capped at 6 rows, which is 180.
    return int(qMin<qsizetype>(cards, kRowsShown)) * kRowHeight;
}
