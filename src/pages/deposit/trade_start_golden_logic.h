#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/controls/figure_carriage.h"
#include "common/dialog_close.h"
#include "common/fund_card_choice.h"
#include "pages/deposit/trade_start_golden_state.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;

// The controller of the deposit notice: the deposit card, the two currencies, the amount, the two
// proof pictures uploaded as they are picked, the checks of a submit and the notice sent.
class TradeStartGoldenLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeStartGoldenLogic)
public:
    // The box of the broker's receiving accounts, opened from the instruction's link.
    static constexpr const char* kCompanyAccountDialogId = "deposit_company_account";
    // The pop-up of the cards: rows of this height, at most this many before it scrolls.
    static constexpr int kCardRowHeight = FundCardChoice::kRowHeight;
    static constexpr int kCardRowsShown = FundCardChoice::kRowsShown;
    // The notice carries the amount as text, as it reads.
    static constexpr FigureCarriage kAmountCarriage = FigureCarriage::Text;

    // The outcome of the submit's checks, in the order they run.
    enum class Check {
        Passed,
        NoDepositCurrency,
        NoArrivalCurrency,
        NoAmount,
        AmountNotPositive,
        NoProof,
        NoCard,
    };

    // One of the two picture slots.
    enum class Slot {
        One,
        Two,
    };

    explicit TradeStartGoldenLogic(QObject* parent = nullptr);
    ~TradeStartGoldenLogic() override;

    const TradeStartGoldenState& state() const { return m_state; }
    // The amount as shown, with separators.
    TextEditingController* controller() const { return m_money; }

    void onInit() override;
    void onClose() override;

    void getQueryUserBank();
    // 2 HKD, 3 USD, 4 CNH.
    void chooseGoldenCurrency(int value);
    // 1 HKD, 2 CNH.
    void chooseAccountCurrency(int value);
    // After every accepted edit of the amount: shows it again with thousands separators.
    void moneyChanged(const QString& text);
    // Asks the platform for a picture and, when one is picked, shows it in the slot and uploads it.
    void showUploadPicture(Slot slot);
    // Empties the slot; an upload still under way for it is forgotten.
    void showCancelPicture(Slot slot);
    void showCompanyAccount();
    void tradeStartGolden();
    // Lets go of the controller and closes the dialog, on the next turn of the event loop.
    void showStartGoldenCancel();

    // The first check that fails for what the notice holds now.
    Check check() const;
    // The translation key of a failed check's toast; empty for Passed.
    static QString checkKey(Check check);
    // The height of the card pop-up for `cards` cards.
    static int cardPopupHeight(qsizetype cards) { return FundCardChoice::popupHeight(cards); }
    // What the card field and the pop-up rows show of a card.
    static QString cardTitle(const BankCardListModel& card) { return FundCardChoice::title(card); }
    static QString tailOf(const QString& cardNoEdit) { return FundCardChoice::tailOf(cardNoEdit); }
    // The filter of the open-file dialog: the picture types the notice takes.
    static QString pictureFilter();
    // Whether the file at `path` is a picture of a type the notice takes, by name and content.
    static bool isPicture(const QString& path);

private:
    struct Upload {
        // Moves at every pick and every clear; a reply for an older value is dropped.
        quint64 generation = 0;
    };

    void upload(Slot slot, const QString& path);
    QString& pathOf(Slot slot);
    std::optional<QString>& idOf(Slot slot);
    QString amountText() const;

    TradeStartGoldenState m_state;
    TextEditingController* m_money = nullptr;
    Upload m_uploads[2];
    EventSubscription m_streamStartGolden;
    DialogClose m_close;
};
