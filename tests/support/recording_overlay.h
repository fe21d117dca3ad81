#pragma once

#include <QStringList>

#include "utils/common/overlay.h"

// Overlay that records what logic asked for.
class RecordingOverlay final : public Overlay {
public:
    void toast(const QString& text) override { toasts.append(text); }
    void showLoading() override
    {
        loading = true;
        ++loadingShows;
    }
    void dismissLoading() override { loading = false; }
    bool isLoadingShown() const override { return loading; }
    void dismissTopmost() override;
    void confirm(const QString& title, const QString& text, std::function<void(bool)> done) override;

    QStringList toasts;
    bool loading = false;
    int loadingShows = 0;
    int topmostDismissals = 0;
    int openDialogs = 0;       // dismissTopmost closes one of them when no loading is shown
    bool confirmAnswer = true;
    QStringList confirmations;
};
