#pragma once

#include <QWidget>

#include "pages/trade/option/option_history_logic.h"
#include "widgets/screen_host.h"

class OptionContractTable;
class QLabel;
class QPushButton;

// The ended OTC option contracts: contract-number, name/code and trade-date filters over the
// wide table of the last query's rows.
class OptionHistoryPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionHistoryPage)
public:
    explicit OptionHistoryPage(QWidget* parent = nullptr);
    ~OptionHistoryPage() override;

    OptionHistoryLogic& logic() { return m_host.logic(); }
    OptionContractTable* table() const { return m_table; }

private:
    void refresh(const QString& part);
    void restyle();

    ScreenHost<OptionHistoryLogic> m_host{this, &OptionHistoryPage::refresh};
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_dateBox = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_reset = nullptr;
    OptionContractTable* m_table = nullptr;
};
