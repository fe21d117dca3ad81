#pragma once

#include <QList>
#include <QStringList>

#include "utils/common/platform.h"

// A platform that records the URLs, programs and exits it was asked for and does none of them.
// The URL launcher refuses when `allow` is false.
class RecordingPlatform final : public Platform {
public:
    bool canOpenUrl(const QUrl& url) const override;
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program) override;
    void quit(int exitCode) override;
    QSize primaryScreenSize() const override { return screenSize; }
    double primaryScreenScale() const override { return screenScale; }

    bool allow = true;
    mutable QStringList asked;
    QStringList opened;
    QStringList started;
    QList<int> exits;
    QSize screenSize = QSize(1920, 1080);
    double screenScale = 1.0;
};
