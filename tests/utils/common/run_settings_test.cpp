// The run's switches as the environment gives them.
#include <gtest/gtest.h>

#include <utility>

#include <QList>
#include <QtGlobal>

#include "utils/common/run_settings.h"

namespace {
namespace run_settings_test {

// A case may set only names listed here: the guard below clears and restores just these, so a
// switch left out would leak into later cases. The session bus address is not a switch of the
// program's own, but it sways the default secret store, so a desktop session must not decide the
// results.
const char* const kRunSwitchNames[] = {"ORBADESK_BOOTSTRAP_HOST", "ORBADESK_BOOTSTRAP_PORT", "ORBADESK_EXIT_AT_ROUTE",
                              "ORBADESK_SECRET_STORE",   "ORBADESK_UPDATER_PATH",   "ORBADESK_OPEN_ACCOUNT_HOST",
                              "ORBADESK_INFO_UPDATE_URL", "DBUS_SESSION_BUS_ADDRESS"};

// Sets the switches of one case and puts the environment back afterwards.
class RunSwitchEnvironment final {
public:
    RunSwitchEnvironment()
    {
        // Only variables that were set are saved, which keeps "unset" apart from "set but empty"
        // when they are put back. The value has to be read before the unset.
        for (const char* name : kRunSwitchNames) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.append({name, qgetenv(name)});
            qunsetenv(name);
        }
    }
    ~RunSwitchEnvironment()
    {
        // Clearing comes first because a name that was unset at the start is not in m_saved;
        // without this pass, the value a case gave it would stay.
        for (const char* name : kRunSwitchNames)
            qunsetenv(name);
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }
    // A copy would restore the environment a second time, possibly in the middle of another case.
    RunSwitchEnvironment(const RunSwitchEnvironment&) = delete;
    RunSwitchEnvironment& operator=(const RunSwitchEnvironment&) = delete;

private:
    // The pointers refer to the string literals in kRunSwitchNames, which live as long as the
    // program, so storing them without a copy holds.
    QList<std::pair<const char*, QByteArray>> m_saved;
};

}  // namespace run_settings_test
}  // namespace

TEST(RunSettings, TheEnvironmentIsReadIntoOneObject)
{
    {
        run_settings_test::RunSwitchEnvironment env;
        const RunSettings none = RunSettings::fromEnvironment();
        EXPECT_TRUE(none.bootstrapHost.isEmpty());
        EXPECT_EQ(none.bootstrapPort, 0);
        EXPECT_TRUE(none.exitAtRoute.isEmpty());
        EXPECT_TRUE(none.updaterPath.isEmpty());
        // No session bus announced: the private file.
        EXPECT_EQ(none.secretStore, RunSettings::SecretStore::File);
    }
    {
        run_settings_test::RunSwitchEnvironment env;
        qputenv("ORBADESK_BOOTSTRAP_HOST", "127.0.0.1");
        qputenv("ORBADESK_BOOTSTRAP_PORT", "40123");
        qputenv("ORBADESK_EXIT_AT_ROUTE", "/login");
        qputenv("ORBADESK_UPDATER_PATH", "tools/up");
        qputenv("ORBADESK_OPEN_ACCOUNT_HOST", "open.example");
        qputenv("ORBADESK_INFO_UPDATE_URL", "https://b.example/");
        const RunSettings all = RunSettings::fromEnvironment();
        EXPECT_EQ(all.bootstrapHost, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(all.bootstrapPort, 40123);
        EXPECT_EQ(all.exitAtRoute, QStringLiteral("/login"));
        EXPECT_EQ(all.updaterPath, QStringLiteral("tools/up"));
        EXPECT_EQ(all.openAccountHost, QStringLiteral("open.example"));
        EXPECT_EQ(all.infoUpdateUrl, QStringLiteral("https://b.example/"));
    }
    // A port that is no port keeps the built-in one.
    for (const char* port : {"0", "-1", "65536", "80x", ""}) {
        run_settings_test::RunSwitchEnvironment env;
        // Zero is also what an unset port gives. The list covers both edges of the range (65536 is
        // one above the 16-bit maximum of 65535), digits followed by a letter, and empty text.
        qputenv("ORBADESK_BOOTSTRAP_PORT", port);
        EXPECT_EQ(RunSettings::fromEnvironment().bootstrapPort, 0) << port;
    }
    struct StoreCase {
        const char* choice;
        bool sessionBus;
        RunSettings::SecretStore expected;
    };
    // A known choice beats the bus: "file" gives File although a bus is announced, and "keychain"
    // gives Platform without one. With no choice the bus leads to Platform, and an unknown word
    // without a bus ends at File.
    for (const StoreCase& c : {StoreCase{nullptr, true, RunSettings::SecretStore::Platform},
                               StoreCase{"file", true, RunSettings::SecretStore::File},
                               StoreCase{"keychain", false, RunSettings::SecretStore::Platform},
                               StoreCase{"other", false, RunSettings::SecretStore::File}}) {
        run_settings_test::RunSwitchEnvironment env;
        // A null choice leaves the variable unset, which is a different case from setting it to
        // empty text.
        if (c.choice)
            qputenv("ORBADESK_SECRET_STORE", c.choice);
        if (c.sessionBus)
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere");
        EXPECT_EQ(RunSettings::fromEnvironment().secretStore, c.expected) << (c.choice ? c.choice : "unset");
    }
}
