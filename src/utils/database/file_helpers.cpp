#include "utils/database/file_helpers.h"

#include <QFile>
#include <QStandardPaths>

#include "utils/common/console.h"
#include "utils/common/private_files.h"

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
    // The lines tell which requests ran and how they ended: the file is the owner's alone (in a
    // documents folder that a fresh machine may lack, then made for the owner alone too), made so
    // before the first line goes in.
    if (!PrivateFiles::createEmpty(path))
        return;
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
