/*
 * Creates folders and files with owner-only permissions and narrows files that are open to others.
 * createEmpty builds on the other two: an existing file goes to restrictToOwner, a missing one
 * gets its folder from makeFolder first. Each reports failure as false.
 */
#include "utils/common/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
namespace private_files {
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
}  // namespace private_files
}  // namespace

namespace PrivateFiles {

bool makeFolder(const QString& folder)
{
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    // Climbs to the nearest existing ancestor, prepending so that parents come first: with only /a
    // there, /a/b/c gives /a/b, then /a/b/c.
    for (QString path = target; !QFileInfo::exists(path); path = QFileInfo(path).path()) {
        const QString parent = QFileInfo(path).path();
        missing.prepend(path);
        // A root is its own parent; without this the climb would not end.
        if (parent == path)
            break;
    }
    // Each folder is made with its mode at once: mkpath would leave a window with the umask's mode.
    for (const QString& path : missing) {
        // A failed mkdir is accepted when the folder is there by now, as when another process made
        // it.
        if (!QDir().mkdir(path, private_files::kOwnerFolder) && !QFileInfo(path).isDir())
            return false;
    }
    return QFileInfo(target).isDir();
}

bool restrictToOwner(const QString& file)
{
    const QFileInfo info(file);
    // One group or other bit is enough: 0644 becomes 0600, while 0400 stays.
    if (!info.exists() || !(info.permissions() & private_files::kOthers))
        return true;
    return QFile::setPermissions(file, private_files::kOwnerFile);
}

bool createEmpty(const QString& file)
{
    if (QFileInfo::exists(file))
        return restrictToOwner(file);
    if (!makeFolder(QFileInfo(file).absolutePath()))
        return false;
    QFile created(file);
    // NewOnly fails if the file has appeared since the check, so its content is never truncated.
    return created.open(QIODevice::WriteOnly | QIODevice::NewOnly, private_files::kOwnerFile);
}

}  // namespace PrivateFiles
