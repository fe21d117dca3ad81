#pragma once

#include "pages/update/update_front_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class DialogButton;
class OBTintIcon;
class QLabel;

// The update dialog: a newer build exists. A forced update offers only "立即更新"; otherwise the
// close icon and "不再提醒" close it for now. Its texts are fixed Chinese and its colours the same
// in both themes. A tap outside does nothing.
class UpdateFrontPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateFrontPage)
public:
    UpdateFrontPage(bool force, const QString& versionName, const QString& url, QWidget* parent = nullptr);
    ~UpdateFrontPage() override;

    // The factory of the dialog route: {"force", "versionName", "url"}; none while one is up.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    // Escape and the window system's close do nothing while the update is forced.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<UpdateFrontLogic> m_host;
    QWidget* m_head = nullptr;
    QLabel* m_failure = nullptr;
    OBTintIcon* m_close = nullptr;
    DialogButton* m_later = nullptr;
    DialogButton* m_updateNow = nullptr;
};
