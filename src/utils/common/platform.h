#pragma once

#include <functional>
#include <optional>

#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

class QObject;
class QWindow;

// What the machine's network link is; only "none" against any kind matters to the session.
enum class NetworkKind {
    None,
    Wireless,
    Wired,
    Mobile,
    Other,
};

// A screen as a window on it sees it, in logical pixels and the desktop's coordinates.
struct ScreenInfo {
    // Which screen it is; a screen keeps its name when its size changes.
    QString name;
    QRect geometry;
    // What windows may cover: the screen without its taskbars and docks.
    QRect available;
    // Physical pixels per logical pixel.
    double scale = 1.0;
};

// Calls into the operating system that logic needs. The default implementation uses Qt's own
// portable calls; tests install a recording one.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool canOpenUrl(const QUrl& url) const;
    virtual bool openUrl(const QUrl& url);
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString& program);
    virtual void quit(int exitCode);
    virtual QSize primaryScreenSize() const;
    virtual double primaryScreenScale() const;
    // The screen `window` is on; none without one (a program without a window system).
    virtual std::optional<ScreenInfo> screenOf(const QWindow* window) const;
    // Calls `onChange` while `window` lives, whenever the screen it is on changes its size or its
    // available area and whenever the window goes to another screen. One watcher a window.
    virtual void watchScreen(QWindow* window, std::function<void()> onChange);
    // The current link; none when the reachability monitor cannot answer (no backend).
    virtual std::optional<NetworkKind> networkKind() const;
    // Reports each change of the link to `onChange` while `context` lives; deleting the context
    // ends the subscription.
    virtual void watchNetwork(QObject* context, std::function<void(NetworkKind)> onChange);
    // The path of one file the user picks in the system's open-file dialog, offered under
    // `filter` (as "Images (*.png *.jpg)"); empty when the user cancels. Without a window system
    // there is no dialog and the answer is always empty.
    virtual QString openFile(const QString& caption, const QString& filter);

    static Platform& current();
    static void install(Platform* platform);
};
