#pragma once

#include <QString>

#include "common/base_logic.h"
#include "common/dialog_close.h"
#include "pages/deposit/trade_golden_state.h"

// The controller of the deposit list: loads the deposits once per opening and hands over to the
// deposit notice.
class OBTradeGoldenLogic final : public BaseLogic {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBTradeGoldenLogic)
public:
    // The dialog id the account panel's deposit button opens.
    static constexpr const char* kDialogId = "deposit_list";
    // The deposit notice that "发起入金" opens in the list's place.
    static constexpr const char* kNoticeDialogId = "deposit_notice";

    explicit OBTradeGoldenLogic(QObject* parent = nullptr);
    ~OBTradeGoldenLogic() override;

    const OBTradeGoldenState& state() const { return m_state; }

    void onInit() override;
    void getTradeGoldenList();
    // Closes the list and opens the notice, on the next turn of the event loop.
    void showStartGolden();
    // Lets go of the controller and closes the list.
    void getGoldenCancel();

    // A deposit's amount as the list shows it: the shortest text that reads back as the same
    // number, always with a fraction and without separators (5000 shows as "5000.0").
    static QString amountText(double price);
    // The untranslated text of a deposit's status chip: 1 deposited, every other value crediting.
    static QString statusKey(qint64 status);

private:
    void close(bool openNotice);

    OBTradeGoldenState m_state;
    DialogClose m_close;
};
