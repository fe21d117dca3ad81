/*
 * Mimics a stack with the loading layer above the dialogs, and answers confirm synchronously,
 * before the call returns.
 */
#include "support/recording_overlay.h"

void RecordingOverlay::dismissTopmost()
{
    ++topmostDismissals;
    if (loading)
        loading = false;
    else if (openDialogs > 0)
        --openDialogs;
}

void RecordingOverlay::confirm(const QString&, const QString& text, std::function<void(bool)> done)
{
    confirmations.append(text);
    if (done)
        done(confirmAnswer);
}
