#include "utils/database/file_util.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/common/console.h"
#include "utils/common/private_files.h"

QString FileUtil::cacheFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cache");
}

void FileUtil::writeToFile(const QString& text)
{
    if (writeBytes(text.toUtf8()))
        Console::print(QStringLiteral("写入成功"));
    else
        Console::print(QStringLiteral("cache: cannot write ") + cacheFilePath());
}

std::optional<QString> FileUtil::getResultFromCache(bool* readable)
{
    const std::optional<QByteArray> bytes = readBytes(readable);
    return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
}

bool FileUtil::writeBytes(const QByteArray& utf8)
{
    const QString path = cacheFilePath();
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        return false;
    // Written to a temporary file and renamed, so a crash mid-write never leaves half a universe.
    // The new file is the owner's alone before a byte goes in, as the database beside it is.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(utf8) != utf8.size())
        return false;
    return file.commit() && QFile::exists(path);
}

std::optional<QByteArray> FileUtil::readBytes(bool* readable)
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
    return file.readAll();
}
