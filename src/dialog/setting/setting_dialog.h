#pragma once

#include <QPointer>

#include "utils/eventbus/event_bus.h"
#include "widgets/outside_close_dialog.h"

class QLabel;
class SettingHeadlinePage;

// The settings dialog: a box of 528 by 416 with the title bar "设置" and the tab area, centred
// over a dimmed barrier that covers the window; a click on the barrier closes it, as its close icon
// does, and so does the end of the session. Each opening starts on the first tab; closing lets
// every controller of its tabs go.
class SettingDialog final : public OutsideCloseDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingDialog)
public:
    explicit SettingDialog(QWidget* parent = nullptr);
    ~SettingDialog() override;

    // The factory of the dialog route (no argument).
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    QWidget* box() const { return m_box; }
    SettingHeadlinePage* headline() const { return m_headline; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void release();

    QWidget* m_box = nullptr;
    // The dimmed area over the window below, while the dialog shows.
    QPointer<QWidget> m_barrier;
    QLabel* m_title = nullptr;
    SettingHeadlinePage* m_headline = nullptr;
    bool m_released = false;
    EventSubscription m_signedOut;
};
