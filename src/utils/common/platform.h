#pragma once

#include <functional>
#include <optional>

#include <QSize>
#include <QString>
#include <QUrl>

class QObject;

// What the machine's network link is; only "none" against any kind matters to the session.
enum class NetworkKind {
    None,
    Wireless,
    Wired,
    Mobile,
    Other,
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
