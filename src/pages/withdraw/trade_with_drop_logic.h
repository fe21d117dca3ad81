#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/controls/figure_carriage.h"
#include "common/dialog_close.h"
#include "common/fund_card_choice.h"
#include "pages/withdraw/trade_with_drop_state.h"
#include "utils/common/param_map.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;

// The controller of the withdrawal dialog: the currency with its withdrawable amount and penalty
// rate, the amount, the card, the checks of a submit and the request, or the penalty preview.
class TradeWithDropLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeWithDropLogic)
public:
    // The dialog id the account panel opens.
    static constexpr const char* kDialogId = "withdraw";
    static constexpr int kCardRowHeight = FundCardChoice::kRowHeight;
    static constexpr int kCardRowsShown = FundCardChoice::kRowsShown;
    // The withdrawal sends the amount as text, but its penalty preview as a number: the amount is
    // one a number carries as it reads.
    static constexpr FigureCarriage kAmountCarriage = FigureCarriage::Number;

    // The outcome of the submit's checks, in the order they run.
    enum class Check {
        Passed,
        NoCurrency,
        NoAmount,
        AmountZero,
        BeyondCents,
        OverLimit,
        NoCard,
    };

    explicit TradeWithDropLogic(QObject* parent = nullptr);
    ~TradeWithDropLogic() override;

    void onInit() override;
    void onClose() override;

    const TradeWithDropState& state() const { return m_state; }
    TextEditingController* controller() const { return m_money; }

    // 1 HKD, 2 CNH; asks for that currency's withdrawable amount and penalty rate.
    void getCashIndex(int value);
    // After every accepted edit: shows the amount again with thousands separators.
    void moneyChanged(const QString& text);
    // Puts the withdrawable amount, as shown, into the field.
    void withdrawAll();
    void tradeSubmitApply();
    // Lets go of the controller and closes the dialog, on the next turn of the event loop.
    void getCancelWithDrop();

    Check check() const;
    // The translation key of a failed check's toast; empty for Passed.
    static QString checkKey(Check check);
    // The height of the card pop-up for `count` cards: all rows up to six, then it scrolls.
    static int cardPopHeight(int count) { return FundCardChoice::popupHeight(count); }
    // The tail shown after "尾号".
    static QString cardTail(const QString& cardNoEdit) { return FundCardChoice::tailOf(cardNoEdit); }

private:
    void getAccountWithDrop();
    void getQueryUserBank();
    // Asks for the chosen currency's withdrawable amount; with `sayIfMoved`, a toast tells the
    // new amount when it differs from the one shown.
    void getWithDropMoney(bool sayIfMoved = false);
    void withdraw(const ParamMap& params);
    QString amountText() const;

    TradeWithDropState m_state;
    TextEditingController* m_money = nullptr;
    EventSubscription m_streamWithDrop;
    // Tags the interest query: only the reply of the newest one counts.
    quint64 m_query = 0;
    DialogClose m_close;
};
