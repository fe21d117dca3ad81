#include "utils/database/file_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/common/console.h"

QString FileUtil::cacheFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cache");
}

void FileUtil::writeToFile(const QString& text)
{
    const QString path = cacheFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written to a temporary file and renamed, so a crash mid-write never leaves half a universe.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Console::print(QStringLiteral("cache: cannot write ") + path);
        return;
    }
    file.write(text.toUtf8());
    if (file.commit() && QFile::exists(path))
        Console::print(QStringLiteral("写入成功"));
}

std::optional<QString> FileUtil::getResultFromCache(bool* readable)
{
    if (readable)
        *readable = true;
    QFile file(cacheFilePath());
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        if (readable)
            *readable = false;
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}
