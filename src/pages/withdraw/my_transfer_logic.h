#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/controls/figure_carriage.h"
#include "common/dialog_close.h"
#include "pages/withdraw/my_transfer_state.h"
#include "utils/eventbus/event_bus.h"

class TextEditingController;

// The controller of the inner transfer between two accounts of one institution: the accounts,
// the currency with the reference amount and penalty rate of the account transferred from, the
// amount and remark, the checks of a submit and the request, or the penalty preview.
class MyTransferLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyTransferLogic)
public:
    // The dialog id the account panel opens.
    static constexpr const char* kDialogId = "inner_transfer";
    static constexpr int kRowHeight = 30;
    static constexpr int kRowsShown = 10;
    // Characters of the amount at most, digits and point, separators not counted.
    static constexpr int kAmountLength = 20;
    // The transfer and its penalty preview carry the amount as a number.
    static constexpr FigureCarriage kAmountCarriage = FigureCarriage::Number;

    // The outcome of the submit's checks, in the order they run.
    enum class Check {
        Passed,
        NoOutAccount,
        NoInAccount,
        NoCurrency,
        SameAccount,
        NoAmount,
        AmountZero,
        BeyondCents,
        OverLimit,
    };

    explicit MyTransferLogic(QObject* parent = nullptr);
    ~MyTransferLogic() override;

    void onInit() override;
    void onClose() override;

    const MyTransferState& state() const { return m_state; }
    TextEditingController* moneyController() const { return m_money; }
    TextEditingController* optionController() const { return m_option; }

    // Which side the account pop-up about to open chooses for.
    void transferClick(bool isOut);
    // 1 HKD, 2 CNH.
    void getTransferIndex(int value);
    void changeMoneyValue(const QString& text);
    void changeRemarkValue(const QString& text);
    void subMit();
    // Lets go of the controller and closes the dialog, on the next turn of the event loop.
    void closeTransferDialog();

    Check check() const;
    static QString checkKey(Check check);
    // The height of an account pop-up for `count` accounts: all rows up to ten, then it scrolls.
    static int popHeight(int count);

private:
    void getListData();
    void choose(const MyTransferListModel& account);
    void clearFigures();
    void getWithDropMoney(const QString& id);
    void transfer(const ReqAccountTransfer& request);
    QString amountText() const;

    MyTransferState m_state;
    TextEditingController* m_money = nullptr;
    TextEditingController* m_option = nullptr;
    EventSubscription m_subscriptionPop;
    // Tags the interest query: only the reply of the newest one counts.
    quint64 m_query = 0;
    DialogClose m_close;
};
