#include "utils/database/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "utils/common/console.h"

QString FileHelpers::logFilePath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = documents + QStringLiteral("/orba_log.txt");
    Console::print(documents);
    Console::print(QStringLiteral("文件路径"));
    Console::print(path);
    return path;
}

void FileHelpers::writeFile(const QString& text)
{
    const QString path = logFilePath();
    // A fresh machine may have no documents folder yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((text + QLatin1Char('\n')).toUtf8());
}

void FileHelpers::deleteFile()
{
    const QString path = logFilePath();
    if (!QFile::exists(path))
        return;
    Console::print(QStringLiteral("文件存在,删除文件"));
    QFile::remove(path);
}
