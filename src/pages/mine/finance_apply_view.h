#pragma once

#include <QWidget>

#include "pages/finance/finance_apply_logic.h"
#include "widgets/low_window.h"
#include "widgets/screen_host.h"

class FinancePickerBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The financing application panel beside the account panel: the application form (period and
// ratio from drop-down lists, the lines that go with the ratio, "申请"), or the terms of the
// trade account's application, read-only, once it has one.
// A low window stands its rows and gaps closer, so that "申请" stays in sight.
class FinanceApplyPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceApplyPage)
public:
    explicit FinanceApplyPage(QWidget* parent = nullptr);
    ~FinanceApplyPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The gaps for the window's density.
    void fitGaps(Density density);
    void refresh(const QString& part);
    void restyle();
    void showList(bool periods);

    ScreenHost<FinanceApplyLogic> m_host{this, &FinanceApplyPage::refresh};
    QLabel* m_title = nullptr;
    QList<std::pair<QLabel*, QString>> m_labels;
    FinancePickerBox* m_account = nullptr;
    FinancePickerBox* m_currency = nullptr;
    FinancePickerBox* m_period = nullptr;
    FinancePickerBox* m_ratio = nullptr;
    FinancePickerBox* m_rate = nullptr;
    FinancePickerBox* m_warn = nullptr;
    FinancePickerBox* m_close = nullptr;
    QVBoxLayout* m_column = nullptr;
    QGridLayout* m_grid = nullptr;
    QSpacerItem* m_noteGap = nullptr;
    QSpacerItem* m_buttonGap = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_popShown = false;
    int m_picksSeen = 0;
};
