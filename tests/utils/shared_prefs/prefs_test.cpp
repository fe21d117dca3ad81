// Preferences: defaults, type rules, persistence across a restart, and the token's own store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/services_config.h"
#include "support/test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"

namespace {
namespace prefs_test {
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace prefs_test
}  // namespace

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { resetLocalState(); }
};

TEST_F(PrefsTest, AnEmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(PrefKeys::topicColor.get(), 0);
    EXPECT_EQ(SPUtil::instance().get(), 0);
    EXPECT_EQ(PrefKeys::language.get(), 0);
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 0);
    EXPECT_TRUE(PrefKeys::isDelayMarket.get());
    EXPECT_FALSE(PrefKeys::isRunning.get());
    EXPECT_EQ(PrefKeys::loginType.get(), 1);
    EXPECT_EQ(PrefKeys::loginEmail.get(), QString());
    EXPECT_EQ(PrefKeys::token.get(), QString());
    EXPECT_EQ(PrefKeys::userId.get(), 0);
    EXPECT_FALSE(PrefKeys::emailLogin.get());
}

TEST_F(PrefsTest, OnlyTextIntegerAndBooleanAreWritten)
{
    EXPECT_TRUE(SharedPrefs::set(QStringLiteral("language"), 1));
    EXPECT_FALSE(SharedPrefs::set(QStringLiteral("language"), 2.5));
    EXPECT_FALSE(SharedPrefs::set(QStringLiteral("language"), QVariantList{1}));
    EXPECT_FALSE(SharedPrefs::set(QStringLiteral("language"), QVariant()));
    EXPECT_EQ(PrefKeys::language.get(), 1);
    // A value of another type than the key's reads as the key's default.
    SharedPrefs::set(QStringLiteral("topicColor"), QStringLiteral("light"));
    EXPECT_EQ(PrefKeys::topicColor.get(), 0);
}

TEST_F(PrefsTest, ValuesSurviveARestartAndTheTokenStaysOutOfThePlainFile)
{
    PrefKeys::language.set(1);
    PrefKeys::emailLogin.set(true);
    PrefKeys::loginEmail.set(QStringLiteral("a@b.hk"));
    PrefKeys::userId.set(9007199254740);
    PrefKeys::token.set(QStringLiteral("SECRET-TOKEN-1"));
    SPUtil::instance().setInt(1);
    drainEvents();  // the write happens on the next turn of the loop

    SharedPrefs::reloadForTest();
    EXPECT_EQ(PrefKeys::language.get(), 1);
    EXPECT_TRUE(PrefKeys::emailLogin.get());
    EXPECT_EQ(PrefKeys::loginEmail.get(), QStringLiteral("a@b.hk"));
    EXPECT_EQ(PrefKeys::userId.get(), 9007199254740);
    EXPECT_EQ(SPUtil::instance().get(), 1);
    EXPECT_EQ(PrefKeys::token.get(), QStringLiteral("SECRET-TOKEN-1"));

    QFile plain(SharedPrefs::filePath());
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QByteArray content = plain.readAll();
    EXPECT_TRUE(content.contains("\"language\""));
    EXPECT_FALSE(content.contains("SECRET-TOKEN-1"));
    EXPECT_FALSE(content.contains("\"token\""));

    ASSERT_EQ(SecretStore::instance().backend(), SecretStore::Backend::File);
    const QFileInfo secret(SecretStore::fallbackFilePath());
    ASSERT_TRUE(secret.exists());
    EXPECT_EQ(secret.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(PrefsTest, SyncWritesWithoutTheEventLoop)
{
    PrefKeys::isRunning.set(true);
    SharedPrefs::sync();
    QFile plain(SharedPrefs::filePath());
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plain.readAll().contains("\"isRunning\": true"));
}

TEST_F(PrefsTest, TwoCopiesOnOneFileKeepEachOthersValues)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/config/preferences.json");
    SharedPrefs first(path);
    SharedPrefs second(path);
    // Both copies start before either writes, as two programs started together do.
    EXPECT_FALSE(first.value(QStringLiteral("language")).isValid());
    EXPECT_FALSE(second.value(QStringLiteral("topicColor")).isValid());

    first.setValue(QStringLiteral("language"), 1);
    second.setValue(QStringLiteral("topicColor"), 1);
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.flush());
    // The second copy changed a key the first had written, and wrote nothing else over it.
    first.setValue(QStringLiteral("loginType"), 2);
    ASSERT_TRUE(first.flush());
    second.setValue(QStringLiteral("isRunning"), true);
    ASSERT_TRUE(second.flush());

    SharedPrefs nextRun(path);
    EXPECT_EQ(nextRun.value(QStringLiteral("language")), QVariant(qint64(1)));
    EXPECT_EQ(nextRun.value(QStringLiteral("topicColor")), QVariant(qint64(1)));
    EXPECT_EQ(nextRun.value(QStringLiteral("loginType")), QVariant(qint64(2)));
    EXPECT_EQ(nextRun.value(QStringLiteral("isRunning")), QVariant(true));
    // After its own write a copy reads what the other one wrote.
    EXPECT_EQ(second.value(QStringLiteral("loginType")), QVariant(qint64(2)));
    // A key both copies set ends with the last writer's value.
    first.setValue(QStringLiteral("language"), 0);
    second.setValue(QStringLiteral("language"), 1);
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(SharedPrefs(path).value(QStringLiteral("language")), QVariant(qint64(1)));

    // Setting what the file holds already leaves the file alone (a rewrite would reset its mode).
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    SharedPrefs third(path);
    third.setValue(QStringLiteral("language"), 1);
    EXPECT_TRUE(third.flush());
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
}

TEST_F(PrefsTest, AWriteWaitsForTheOtherCopysLock)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/preferences.json");
    SharedPrefs prefs(path);
    {
        QLockFile other(path + QStringLiteral(".lock"));
        ASSERT_TRUE(other.tryLock(0));
        prefs.setValue(QStringLiteral("emailLogin"), true);
        EXPECT_FALSE(prefs.flush());
        EXPECT_FALSE(QFile::exists(path));
        // The value stays this copy's meanwhile.
        EXPECT_EQ(prefs.value(QStringLiteral("emailLogin")), QVariant(true));
    }
    // Once the other copy lets go, the pending change is written (here by the event loop's retry).
    ASSERT_TRUE(waitUntil([&] { return prefs_test::fileText(path).contains("\"emailLogin\": true"); }));
}

TEST_F(PrefsTest, TheFileAndTheFolderMadeForItAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/made/here");
    const QString path = folder + QStringLiteral("/preferences.json");
    {
        SharedPrefs prefs(path);
        prefs.setValue(QStringLiteral("email"), QStringLiteral("chan@example.test"));
        prefs.setValue(QStringLiteral("mobile"), QStringLiteral("91234567"));
        ASSERT_TRUE(prefs.flush());
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).permissions() & prefs_test::kOthers, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(folder).permissions() & prefs_test::kOthers, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("/made")).permissions() & prefs_test::kOthers, QFileDevice::Permissions());

    // A file left readable by all by an older version is closed at the next start.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    SharedPrefs nextRun(path);
    EXPECT_EQ(nextRun.value(QStringLiteral("mobile")), QVariant(QStringLiteral("91234567")));
    EXPECT_EQ(QFileInfo(path).permissions() & prefs_test::kOthers, QFileDevice::Permissions());

    // The store of the process too, and its folder where the program made it.
    PrefKeys::userId.set(10086);
    SharedPrefs::sync();
    EXPECT_EQ(QFileInfo(SharedPrefs::filePath()).permissions() & prefs_test::kOthers, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(SharedPrefs::filePath()).path()).permissions() & prefs_test::kOthers, QFileDevice::Permissions());
}

// The close button writes "isRunning" false and closes the window without waiting for the write;
// the next start must still find it, or the login window takes the wrong path. Each way the
// program ends runs in a process of its own, and a fresh store reads the file afterwards.
TEST(PrefsExit, TheLastWriteReachesTheDiskHoweverTheProgramEnds)
{
    for (const char* mode : {"close", "quit", "teardown"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config/preferences.json"));
        QDir().mkpath(dir.filePath(QStringLiteral("config")));
        QFile seed(path);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(R"({"isRunning": true, "language": 2})");
        seed.close();

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("ORBADESK_SECRET_STORE"), QStringLiteral("file"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral(PREFS_EXIT_PROBE),
                    {path, dir.filePath(QStringLiteral("data/orbadesk.db")), QString::fromLatin1(mode)});
        ASSERT_TRUE(probe.waitForFinished(30000)) << mode;
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << mode;
        EXPECT_EQ(probe.exitCode(), 0) << mode << probe.readAll().constData();

        SharedPrefs nextRun(path);
        EXPECT_EQ(nextRun.value(QStringLiteral("isRunning")), QVariant(false)) << mode;
        EXPECT_EQ(nextRun.value(QStringLiteral("language")), QVariant(qint64(2))) << mode;
    }
}
