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

void RecordingPlatform::quit(int exitCode)
{
    exits.append(exitCode);
}
