// Where the update dialog looks for the updater, and what it does when the start fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/controller_registry.h"
#include "config/build_config.h"
#include "pages/update/update_front_logic.h"
#include "support/started_app.h"
#include "utils/common/run_settings.h"

namespace {
namespace update_front_logic_test {

// Checks how the update controller builds the updater's path, and when it starts the updater and
// ends the client. The start and exit go through an installed Platform, which the tests swap for
// one that refuses to start anything, so no process is launched and the test program never quits.
// Working directory, run settings and the registered controller are shared by the whole process,
// so TearDown puts them back after each test.
class UpdateFrontLogicTest : public StartedAppTest {
protected:
    void TearDown() override
    {
        QDir::setCurrent(m_startDir);
        RunSettings::install(RunSettings());
        ControllerRegistry::instance().remove(ControllerRegistry::instance().find<UpdateFrontLogic>());
        StartedAppTest::TearDown();
    }
    // Read when the fixture is constructed, before a test body can change the working directory.
    const QString m_startDir = QDir::currentPath();
};

TEST_F(UpdateFrontLogicTest, TheUpdaterLiesBelowTheProgramsFolderWhateverTheWorkingDirectory)
{
    // cleanPath folds any dots and doubled separators, so the comparison is between normalised
    // paths.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(BuildConfig::kUpdaterPath));
    EXPECT_EQ(UpdateFrontLogic::updaterPath(), expected);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_EQ(UpdateFrontLogic::updaterPath(), expected);
    EXPECT_TRUE(QDir::isAbsolutePath(UpdateFrontLogic::updaterPath()));
    RunSettings run;
    // A relative path from the run settings replaces the built-in one and is likewise resolved
    // against the program's folder.
    run.updaterPath = QStringLiteral("tools/other_updater");
    RunSettings::install(run);
    EXPECT_EQ(UpdateFrontLogic::updaterPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/tools/other_updater"));
}

// The recording platform starts nothing; a refusal is what a missing program gives.
struct RefusingPlatform final : Platform {
    bool startDetached(const QString& program) override
    {
        // Notes each attempt before refusing, so tests can count how often a start was tried.
        tried.append(program);
        return false;
    }
    // Only records the code; a real quit would end the test run.
    void quit(int exitCode) override { exits.append(exitCode); }
    QStringList tried;
    QList<int> exits;
};

TEST_F(UpdateFrontLogicTest, AnOptionalUpdateWhoseStartFailsStaysAndCanBeTriedAgain)
{
    UpdateFrontLogic* logic =
        ControllerRegistry::instance().put(std::make_unique<UpdateFrontLogic>(false, QStringLiteral("V2"), QString()));
    RefusingPlatform refusing;
    Platform::install(&refusing);
    logic->goToUpdate();
    EXPECT_TRUE(logic->state().startFailed);
    EXPECT_FALSE(logic->state().started);
    logic->goToUpdate();
    // A failed start leaves started false, so the second press reaches the platform again.
    EXPECT_EQ(refusing.tried.size(), 2);
    // The condition never holds, so this simply waits 300 ms past the exit delay, long enough for
    // a wrongly scheduled exit to show.
    waitUntil([] { return false; }, UpdateFrontLogic::kExitDelayMs + 300);
    EXPECT_TRUE(refusing.exits.isEmpty());

    // Then the start works: one start, and the exit two seconds later.
    Platform::install(&platform);
    logic->goToUpdate();
    // Once a start has succeeded, a further press is ignored: the count below stays at one.
    logic->goToUpdate();
    EXPECT_EQ(platform.started.size(), 1);
    EXPECT_FALSE(logic->state().startFailed);
    EXPECT_TRUE(platform.exits.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !platform.exits.isEmpty(); }, UpdateFrontLogic::kExitDelayMs + 1500));
    EXPECT_EQ(platform.exits, QList<int>{0});
    EXPECT_TRUE(refusing.exits.isEmpty());
}

TEST_F(UpdateFrontLogicTest, AForcedUpdateEndsTheClientEvenWhenTheUpdaterCannotStart)
{
    UpdateFrontLogic* logic =
        ControllerRegistry::instance().put(std::make_unique<UpdateFrontLogic>(true, QStringLiteral("V2"), QString()));
    RefusingPlatform refusing;
    Platform::install(&refusing);
    logic->goToUpdate();
    EXPECT_TRUE(logic->state().startFailed);
    // A forced update cannot be put off, and a second press does not start another exit.
    logic->getCancelUpdate();
    EXPECT_FALSE(logic->state().closed);
    logic->goToUpdate();
    // Unlike the optional update, which tries twice, the forced one is already on its way to the
    // exit after its first failure.
    EXPECT_EQ(refusing.tried.size(), 1);
    EXPECT_TRUE(refusing.exits.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !refusing.exits.isEmpty(); }, UpdateFrontLogic::kExitDelayMs + 1500));
    EXPECT_EQ(refusing.exits, QList<int>{0});
    // Both presses came almost together, so an exit scheduled by the second would follow within
    // this short extra wait.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(refusing.exits.size(), 1);
    // The refusing platform is a local variable, so the fixture's own must be installed again
    // before it goes out of scope.
    Platform::install(&platform);
}

}  // namespace update_front_logic_test
}  // namespace
