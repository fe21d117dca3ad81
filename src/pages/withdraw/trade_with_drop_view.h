#pragma once

#include "pages/withdraw/trade_with_drop_logic.h"
#include "widgets/fund_dialog.h"
#include "widgets/screen_host.h"

class ChooseBoxPage;
class QLabel;
class QLineEdit;
class QPushButton;

// The withdrawal dialog: the securities account, the currency with its withdrawable amount and
// "全部", the amount, the card with its bank, and the two buttons. A click outside does not close
// it; the close icon, "取消" and a successful post do, and take the controller along.
class TradeWithDropPage final : public FundDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeWithDropPage)
public:
    explicit TradeWithDropPage(QWidget* parent = nullptr);
    ~TradeWithDropPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    TradeWithDropLogic& logic() const { return m_host.logic(); }

private:
    void refresh(const QString& part);
    void amountEdited(const QString& text);
    void showWithDropBankCard();
    QLabel* rowLabel(const QString& key, const char* name);

    ScreenHost<TradeWithDropLogic> m_host{this, &TradeWithDropPage::refresh};
    QLabel* m_notice = nullptr;
    QLabel* m_account = nullptr;
    ChooseBoxPage* m_hkd = nullptr;
    ChooseBoxPage* m_cnh = nullptr;
    QLabel* m_available = nullptr;
    QPushButton* m_all = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_card = nullptr;
    QLabel* m_bank = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_writing = false;
};
