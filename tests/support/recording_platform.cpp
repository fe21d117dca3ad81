/*
 * Logs outgoing requests and plays back a configurable network and screen. Subscribers are kept
 * with a guarded pointer to their owner, and a report walks a copy of that list, skipping owners
 * that have been destroyed. Dead entries stay in the list, so its size is not the number of live
 * watchers.
 */
#include "support/recording_platform.h"

#include <QUrl>

bool RecordingPlatform::canOpenUrl(const QUrl& url) const
{
    asked.append(url.toString(QUrl::FullyEncoded));
    return allow;
}

bool RecordingPlatform::openUrl(const QUrl& url)
{
    opened.append(url.toString(QUrl::FullyEncoded));
    return true;
}

bool RecordingPlatform::startDetached(const QString& program)
{
    started.append(program);
    return true;
}

QString RecordingPlatform::openFile(const QString&, const QString& filter)
{
    fileFilters.append(filter);
    return pickedFile;
}

void RecordingPlatform::quit(int exitCode)
{
    exits.append(exitCode);
}

void RecordingPlatform::watchNetwork(QObject* context, std::function<void(NetworkKind)> onChange)
{
    m_networkWatchers.append({QPointer<QObject>(context), std::move(onChange)});
}

void RecordingPlatform::reportNetwork(NetworkKind kind)
{
    // Set before the callbacks run, so a watcher that calls networkKind() reads the same value it
    // is handed.
    network = kind;
    // A copy: a watcher may subscribe or go away while it is told.
    const auto watchers = m_networkWatchers;
    for (const auto& [context, onChange] : watchers) {
        if (context)
            onChange(kind);
    }
}

int RecordingPlatform::networkWatchers() const
{
    int alive = 0;
    for (const auto& watcher : m_networkWatchers)
        alive += watcher.first ? 1 : 0;
    return alive;
}

std::optional<ScreenInfo> RecordingPlatform::screenOf(const QWindow* window) const
{
    // The order decides: real screens win over windowScreen, which wins over the configured size.
    // With the defaults the last case gives 1920 by 1080 at the origin, scale 1.0.
    if (realScreens)
        return Platform::screenOf(window);
    if (windowScreen)
        return windowScreen;
    const QRect whole(QPoint(0, 0), screenSize);
    return ScreenInfo{QStringLiteral("primary"), whole, whole, screenScale};
}

void RecordingPlatform::watchScreen(QWindow* window, std::function<void()> onChange)
{
    // These watchers never enter m_screenWatchers, so reportScreen does not reach them.
    if (realScreens) {
        Platform::watchScreen(window, std::move(onChange));
        return;
    }
    m_screenWatchers.append({QPointer<QWindow>(window), std::move(onChange)});
}

void RecordingPlatform::reportScreen(const ScreenInfo& screen)
{
    // The callback carries no argument, so the new screen must be in place first for a watcher
    // that asks screenOf.
    windowScreen = screen;
    const auto watchers = m_screenWatchers;
    for (const auto& [window, onChange] : watchers) {
        if (window)
            onChange();
    }
}
