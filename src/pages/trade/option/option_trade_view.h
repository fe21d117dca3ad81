#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/trade/option/option_trade_logic.h"
#include "widgets/screen_host.h"

class MyAlertButtonPage;
class OptionContractTable;
class FlowRow;
class QPushButton;

// The current OTC option contracts: the filter row over the wide contract table, whose rows are
// the session's contract list with the underlying's live price.
class OptionTradePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionTradePage)
public:
    explicit OptionTradePage(QWidget* parent = nullptr);
    ~OptionTradePage() override;

    OptionTradeLogic& logic() { return m_host.logic(); }
    OptionContractTable* table() const { return m_table; }
    MyAlertButtonPage* statusBox() const { return m_status; }

private:
    void refresh(const QString& part);
    void showContracts();
    void rebuildStatusBox();
    // Opens the list of status labels under the status box; a pick or a tap beside it answers
    // the logic.
    void openStatusPop();

    ScreenHost<OptionTradeLogic> m_host{this, &OptionTradePage::refresh};
    FlowRow* m_filters = nullptr;
    MyAlertButtonPage* m_status = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_reset = nullptr;
    OptionContractTable* m_table = nullptr;
    bool m_popShown = false;
};
