// The log file and the cache file.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/test_support.h"
#include "utils/database/file_helpers.h"
#include "utils/database/file_util.h"

namespace {
namespace files_test {
// Runs the log file and the cache file through their whole life on the real disk: absent, written,
// replaced or deleted, and closed to other users. resetLocalState() comes before each scenario, so
// nothing an earlier test left can satisfy a check. The tests ask the helpers for their paths and
// then look at the files with Qt directly, so what is checked is the disk and not the helpers' own
// account of it. readAll() gives an empty array for a file it cannot open, so absence has to be
// checked separately.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace files_test
}  // namespace

TEST(LogFile, EachStartHoldsOnlyItsOwnLines)
{
    resetLocalState();
    FileHelpers::deleteFile();  // nothing there: nothing happens
    FileHelpers::writeFile(QStringLiteral("获取服务器配置：开始解析"));
    FileHelpers::writeFile(QStringLiteral("股票列表成功"));
    // The comparison is byte for byte: UTF-8, and a line feed after each entry, the last one
    // included.
    EXPECT_EQ(files_test::readAll(FileHelpers::logFilePath()), QStringLiteral("获取服务器配置：开始解析\n股票列表成功\n").toUtf8());
    // The next start deletes the file first.
    FileHelpers::deleteFile();
    EXPECT_FALSE(QFile::exists(FileHelpers::logFilePath()));
    FileHelpers::writeFile(QStringLiteral("登录成功"));
    EXPECT_EQ(files_test::readAll(FileHelpers::logFilePath()), QStringLiteral("登录成功\n").toUtf8());
}

TEST(CacheFile, AbsentThenWrittenThenReplacedWhole)
{
    resetLocalState();
    // Starts false so that the check below proves the call set it: a cache that is absent counts
    // as readable, with no value.
    bool readable = false;
    EXPECT_FALSE(FileUtil::getResultFromCache(&readable).has_value());
    EXPECT_TRUE(readable);
    FileUtil::writeToFile(QStringLiteral("{\"code\":0,\"data\":[\"a long universe\"]}"));
    EXPECT_EQ(FileUtil::getResultFromCache().value(), QStringLiteral("{\"code\":0,\"data\":[\"a long universe\"]}"));
    // Much shorter than the first text on purpose: a write that did not truncate would leave the
    // tail of the old JSON behind "{}".
    FileUtil::writeToFile(QStringLiteral("{}"));
    EXPECT_EQ(FileUtil::getResultFromCache().value(), QStringLiteral("{}"));
}

TEST(LogAndCacheFiles, AreTheOwnersAloneNewOrLeftWideByAnOlderRelease)
{
    // A mask of the six group and other bits. ANDed with a file's permissions, it must leave
    // nothing.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    constexpr QFileDevice::Permissions wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther;
    struct Case {
        const char* what;
        // A function rather than a string, so the path is asked for after resetLocalState() has
        // run for the case.
        std::function<QString()> path;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"log", [] { return FileHelpers::logFilePath(); }, [] { FileHelpers::writeFile(QStringLiteral("股票列表成功")); }},
        {"cache", [] { return FileUtil::cacheFilePath(); }, [] { FileUtil::writeToFile(QStringLiteral("{}")); }},
    };
    for (const Case& c : cases) {
        resetLocalState();
        const QString path = c.path();
        const QString folder = QFileInfo(path).absolutePath();
        // A fresh machine: neither the file nor its folder is there yet.
        QDir(folder).removeRecursively();
        c.write();
        ASSERT_TRUE(QFileInfo::exists(path)) << c.what;
        EXPECT_EQ(QFileInfo(path).permissions() & others, QFileDevice::Permissions()) << c.what;
        EXPECT_EQ(QFileInfo(folder).permissions() & others, QFileDevice::Permissions()) << c.what;
        // A file an older release left readable by all is closed at the next write.
        ASSERT_TRUE(QFile::setPermissions(path, wide)) << c.what;
        // This time the file already exists, so permissions applied only on creation would leave
        // it wide.
        c.write();
        EXPECT_EQ(QFileInfo(path).permissions() & others, QFileDevice::Permissions()) << c.what;
        // Closing the file to others must not cost the owner access to it or lose its content.
        EXPECT_FALSE(files_test::readAll(path).isEmpty()) << c.what;
    }
    // The last case leaves a cache file behind; clear it for whichever test runs next.
    resetLocalState();
}
