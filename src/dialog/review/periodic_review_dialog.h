#pragma once

#include "pages/review/periodic_review_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class DialogButton;
class QLabel;

// The periodic review prompts. Due (annualState 1): "稍后处理", "查看更新" (closes, then opens
// the data-update site) and "一键更新" (closes only once the update went through, answering
// true). Refused (annualState 2): the reason, "稍后处理" and "重新更新" (closes, then opens the
// site). A tap outside does nothing.
class PeriodicReviewDialog final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodicReviewDialog)
public:
    PeriodicReviewDialog(PeriodicReviewState::Kind kind, const QString& reason, QWidget* parent = nullptr);
    ~PeriodicReviewDialog() override;

    // The factories of the two dialog routes: no argument for the due prompt, {"annualMark"} for
    // the refusal. None while a prompt is up.
    static RouteDialog* dueFromRoute(const QVariant& argument, QWidget* parent);
    static RouteDialog* refusedFromRoute(const QVariant& argument, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);
    void retranslate();
    void fitHeight();
    void closeThenOpenSite();

    ScreenHost<PeriodicReviewLogic> m_host;
    QWidget* m_titleBar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    DialogButton* m_later = nullptr;
    // "查看更新" or "重新更新".
    DialogButton* m_site = nullptr;
    // "一键更新"; none in the refusal.
    DialogButton* m_oneClick = nullptr;
};
