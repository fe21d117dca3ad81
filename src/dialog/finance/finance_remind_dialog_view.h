#pragma once

#include "pages/finance/finance_remind_dialog_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class DialogButton;
class QLabel;
class QWidget;

// The financing-expiry reminder: the contract's expiry date in a sentence, "不再提醒" (asks the
// server, closes once it agreed) and "知道了" (closes, sends nothing). A tap outside does nothing.
class FinanceRemindDialogPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceRemindDialogPage)
public:
    FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* parent = nullptr);
    ~FinanceRemindDialogPage() override;

    // The factory of the dialog route: {"expireDate", "applyId"}; none while one is up.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);
    void retranslate();
    void fitHeight();

    ScreenHost<FinanceRemindDialogLogic> m_host;
    QWidget* m_titleBar = nullptr;
    QLabel* m_message = nullptr;
    DialogButton* m_noRemind = nullptr;
    DialogButton* m_gotIt = nullptr;
};
