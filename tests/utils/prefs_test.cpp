// Preferences: defaults, type rules, persistence across a restart, and the token's own store.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/services_config.h"
#include "support/test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/sp_util.h"

class PrefsTest : public ::testing::Test {
protected:
    // The preferences are reached through static and singleton objects, so values set by one test
    // could otherwise show up in the next.
    void SetUp() override { resetLocalState(); }
};

TEST_F(PrefsTest, AnEmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(PrefKeys::topicColor.get(), 0);
    EXPECT_EQ(SPUtil::instance().get(), 0);
    EXPECT_EQ(PrefKeys::language.get(), 0);
    EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 0);
    // Not every default is zero or false: this one is true and loginType is 1, so an absent key
    // must not simply read as an empty value.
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
    // A refused write returns false and leaves the entry alone: after the double, the list and the
    // invalid variant, the 1 stored first is still read back.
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
    // Larger than a 32-bit integer can hold (2147483647), so narrowing anywhere on the way to the
    // file and back would change it.
    PrefKeys::userId.set(9007199254740);
    PrefKeys::token.set(QStringLiteral("SECRET-TOKEN-1"));
    SPUtil::instance().setInt(1);
    // Has to come before the reload, or the file would not yet hold the values set above.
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
    // Neither the token's value nor its key may appear in the plain file, though the read above
    // returned it.
    EXPECT_FALSE(content.contains("SECRET-TOKEN-1"));
    EXPECT_FALSE(content.contains("\"token\""));

    // The permission check below applies only when secrets are kept in a file, so another backend
    // stops the test here.
    ASSERT_EQ(SecretStore::instance().backend(), SecretStore::Backend::File);
    const QFileInfo secret(SecretStore::fallbackFilePath());
    ASSERT_TRUE(secret.exists());
    // The mask drops the owner's bits and leaves those of group and others, which must all be
    // clear: mode 0600 gives an empty set, while 0640 leaves ReadGroup and fails.
    EXPECT_EQ(secret.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(PrefsTest, SyncWritesWithoutTheEventLoop)
{
    PrefKeys::isRunning.set(true);
    // No drainEvents() follows, so the value must be in the file by the time this call returns.
    SharedPrefs::sync();
    QFile plain(SharedPrefs::filePath());
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // Matches the space after the colon, so it depends on indented JSON output, and the bare true
    // shows a boolean was written, not text.
    EXPECT_TRUE(plain.readAll().contains("\"isRunning\": true"));
}
