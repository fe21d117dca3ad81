#pragma once

#include <QObject>
#include <QPointer>

#include "utils/common/overlay.h"

class QLabel;
class QWidget;

// The overlay of the window: a toast near the bottom, a modal loading layer that covers the
// window, and confirmation dialogs. The theme's style sheet styles them by object name. The toast
// is a window of its own above every other, so a message stays readable over an open dialog; the
// loading layer also holds the open dialog still until it is dismissed.
class OBOverlay final : public QObject, public Overlay {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBOverlay)
public:
    explicit OBOverlay(QWidget* host);
    ~OBOverlay() override;

    void toast(const QString& text) override;
    void showLoading() override;
    void dismissLoading() override;
    bool isLoadingShown() const override;
    void dismissTopmost() override;
    void confirm(const QString& title, const QString& text, std::function<void(bool)> done) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();
    // The layer over the held dialog, with its mark where it hides none of the dialog's texts.
    void placeDialogLoading();

    QPointer<QWidget> m_host;
    // Has no parent (it is a window of its own); deleted with the overlay.
    QLabel* m_toast = nullptr;
    // The text asked for; what the toast shows may carry break points.
    QString m_toastText;
    // The dialog that the loading layer disabled, to be enabled again when it goes.
    QPointer<QWidget> m_heldDialog;
    // The loading layer over the held dialog (its child, so it goes with it).
    QPointer<QLabel> m_dialogLoading;
    QLabel* m_loading = nullptr;
};
