#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/controls/figure_carriage.h"
#include "common/dialog_close.h"
#include "pages/exchange/exchange_state.h"

class TextEditingController;

// The controller of the HKD/CNH exchange dialog: the currency paid out with its available
// principal, the amount and the remark, the checks of a submit and the request.
class ExchangeLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExchangeLogic)
public:
    // The dialog id the account panel opens.
    static constexpr const char* kDialogId = "exchange";
    // Characters of the amount at most, digits and point, separators not counted.
    static constexpr int kAmountLength = 20;
    // The request carries the amount as text, as it reads.
    static constexpr FigureCarriage kAmountCarriage = FigureCarriage::Text;

    // The outcome of the submit's checks, in the order they run.
    enum class Check {
        Passed,
        NoCurrency,
        NoAmount,
        AmountNotPositive,
        PrincipalShort,
        AmountOverPrincipal,
    };

    explicit ExchangeLogic(QObject* parent = nullptr);
    ~ExchangeLogic() override;

    const ExchangeState& state() const { return m_state; }
    // The amount as shown, with separators.
    TextEditingController* moneyController() const { return m_money; }
    TextEditingController* remarkController() const { return m_remark; }

    // 0 pays out HKD, 1 pays out CNH; shows that currency's available principal at this moment.
    void changeIndex(int value);
    // After every accepted edit of the amount: shows it again with thousands separators.
    void moneyChanged(const QString& text);
    void submitApply();
    // Lets go of the controller and closes the dialog, on the next turn of the event loop.
    void closeDialog();

    // The first check that fails for what the dialog holds now.
    Check check() const;
    // The translation key of a failed check's toast; empty for Passed.
    static QString checkKey(Check check);

private:
    QString amountText() const;

    ExchangeState m_state;
    TextEditingController* m_money = nullptr;
    TextEditingController* m_remark = nullptr;
    DialogClose m_close;
};
