#pragma once

#include <QWidget>

#include "pages/mine/capital_flow_logic.h"
#include "widgets/screen_host.h"

class FlowListPage;
class QLabel;
class QPushButton;

// The capital-flow tab of the account page: the head row (record type, date range, "查询") over
// the table of the last query's records.
class CapitalFlowPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CapitalFlowPage)
public:
    static constexpr int kHeight = 258;
    static constexpr int kHeadHeight = 46;

    explicit CapitalFlowPage(QWidget* parent = nullptr);
    ~CapitalFlowPage() override;

    CapitalFlowLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();
    void showPicker();

    ScreenHost<CapitalFlowLogic> m_host{this, &CapitalFlowPage::refresh};
    QLabel* m_typeLabel = nullptr;
    QPushButton* m_typeBox = nullptr;
    QLabel* m_typeArrow = nullptr;
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_dateBox = nullptr;
    QPushButton* m_query = nullptr;
    FlowListPage* m_list = nullptr;
    bool m_pickerShown = false;
};
