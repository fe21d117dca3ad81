#pragma once

#include <QString>

// What the update dialog shows: the reply of the version check and how the updater's start went.
struct UpdateFrontState {
    // A forced update offers nothing but "立即更新".
    bool force = false;
    QString versionName;
    // The download address of the reply; the updater fetches the build itself.
    QString url;
    // The updater could not be started: the dialog says so (a forced one until the client ends).
    bool startFailed = false;
    // The updater runs; the client ends shortly.
    bool started = false;
    // Closed for now ("不再提醒" or the close icon); nothing is recorded.
    bool closed = false;
};
