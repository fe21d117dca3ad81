#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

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

    static Platform& current();
    static void install(Platform* platform);
};
