#pragma once

#include "pages/exchange/exchange_logic.h"
#include "widgets/fund_dialog.h"
#include "widgets/screen_host.h"

class ChooseBoxPage;
class QLabel;
class QPushButton;

// The HKD/CNH exchange dialog: the currency paid out, its available principal, the amount, the
// currency received and a remark. A click outside does not close it; the close icon, "取消" and
// a successful submit do, and take the controller along.
class ExchangePage final : public FundDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExchangePage)
public:
    explicit ExchangePage(QWidget* parent = nullptr);
    ~ExchangePage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    ExchangeLogic& logic() const { return m_host.logic(); }

private:
    void refresh(const QString& part);
    QLabel* rowLabel(const QString& key, int zhWidth, const char* name);

    ScreenHost<ExchangeLogic> m_host{this, &ExchangePage::refresh};
    ChooseBoxPage* m_hkd = nullptr;
    ChooseBoxPage* m_cnh = nullptr;
    QLabel* m_available = nullptr;
    QLabel* m_inCurrency = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};
