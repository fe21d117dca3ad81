#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWindow>

#include "utils/common/platform.h"

// A platform that records the URLs, programs and exits it was asked for and does none of them.
// The URL launcher refuses when `allow` is false.
class RecordingPlatform final : public Platform {
public:
    bool canOpenUrl(const QUrl& url) const override;
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program) override;
    void quit(int exitCode) override;
    QSize primaryScreenSize() const override { return realScreens ? Platform::primaryScreenSize() : screenSize; }
    double primaryScreenScale() const override { return realScreens ? Platform::primaryScreenScale() : screenScale; }
    // Every window is on `windowScreen`, or while that is unset on the primary display, whole;
    // with `realScreens`, on the screens the window system reports.
    std::optional<ScreenInfo> screenOf(const QWindow* window) const override;
    void watchScreen(QWindow* window, std::function<void()> onChange) override;
    // The screen every window is on from now on (a changed size, or another screen), told to
    // the watchers whose window still lives, as the window system tells a window.
    void reportScreen(const ScreenInfo& screen);

    std::optional<NetworkKind> networkKind() const override { return network; }
    void watchNetwork(QObject* context, std::function<void(NetworkKind)> onChange) override;
    // Answers with `pickedFile` (empty: the user cancelled) and records the filter it was asked with.
    QString openFile(const QString& caption, const QString& filter) override;
    // Sets the link and reports it to the watchers whose context still lives.
    void reportNetwork(NetworkKind kind);
    // Watchers whose context still lives.
    int networkWatchers() const;

    bool allow = true;
    mutable QStringList asked;
    QStringList opened;
    QStringList started;
    QList<int> exits;
    // The screens and their changes as the window system reports them (Qt's own calls), in place
    // of `screenSize`, `screenScale` and `reportScreen`.
    bool realScreens = false;
    QSize screenSize = QSize(1920, 1080);
    double screenScale = 1.0;
    std::optional<ScreenInfo> windowScreen;
    // None: the monitor cannot answer.
    std::optional<NetworkKind> network = NetworkKind::Wired;
    QString pickedFile;
    QStringList fileFilters;

private:
    QList<std::pair<QPointer<QObject>, std::function<void(NetworkKind)>>> m_networkWatchers;
    QList<std::pair<QPointer<QWindow>, std::function<void()>>> m_screenWatchers;
};
