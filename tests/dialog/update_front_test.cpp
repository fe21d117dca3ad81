// The update dialog: its forced and optional forms, and the start of a real stand-in updater
// (built beside the test program at the configured path) followed by the exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/controller_registry.h"
#include "config/build_config.h"
#include "dev_accounts.h"
#include "dialog/dialog_fixture.h"
#include "pages/login/login_logic.h"
#include "pages/update/update_front_logic.h"
#include "router/app_window.h"
#include "support/screenshot.h"
#include "utils/common/run_settings.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {
namespace update_front_test {

// Starts programs for real (the platform's own start) and records the exits it is asked for.
class StartingPlatform final : public Platform {
public:
    // The path is noted before the start is tried, so a start that fails is counted as well; the
    // missing updater test relies on that. The result of the real start goes back unchanged.
    bool startDetached(const QString& program) override
    {
        started.append(program);
        return Platform::startDetached(program);
    }
    // The request goes no further than this list, so the test program keeps running and can check
    // the exit code. A second request would show as a second entry.
    void quit(int exitCode) override
    {
        exits.append(exitCode);
        // What the preference file holds when the client ends.
        prefsAtExit = SharedPrefs::get(PrefKeys::language.key());
    }

    QStringList started;
    QList<int> exits;
    // Stays an invalid QVariant until quit is called.
    QVariant prefsAtExit;
};

class UpdateFrontTest : public DialogTest {
protected:
    // The recording platform goes in after the base set-up, so it is the one in place when the
    // test body runs.
    void SetUp() override
    {
        DialogTest::SetUp();
        Platform::install(&starting);
    }
    // The working folder, the environment variable and the run settings belong to the whole
    // process. They are put back here rather than in the test bodies because this also runs after
    // a failed ASSERT has left a body early.
    void TearDown() override
    {
        QDir::setCurrent(m_startDir);
        qunsetenv("ORBADESK_UPDATE_STANDIN_RECORD");
        RunSettings::install(RunSettings());
        DialogTest::TearDown();
    }

    // With force true the dialog has only its update button; with false it also has update_close
    // and update_later. The url is the same for every caller.
    RouteDialog* openUpdate(bool force, const QString& versionName = QStringLiteral("V2.3.0"))
    {
        return open(LoginLogic::kUpdateDialog, QVariantMap{{QStringLiteral("force"), force},
                                                           {QStringLiteral("versionName"), versionName},
                                                           {QStringLiteral("url"), QStringLiteral("https://localhost/d")}});
    }

    StartingPlatform starting;
    // Taken when the fixture is built, before a test body can change the folder.
    const QString m_startDir = QDir::currentPath();
};

TEST_F(UpdateFrontTest, AForcedUpdateOffersOnlyUpdateNowAndCannotBeDismissed)
{
    AppWindow window;
    // A real window takes the place of the fixture's navigator here, because the ways of
    // dismissing tried below include the window's own.
    Navigator::install(&window);
    window.showCentred(QSize(800, 600));
    window.showDialog(LoginLogic::kUpdateDialog,
                      QVariantMap{{QStringLiteral("force"), true}, {QStringLiteral("versionName"), QStringLiteral("V2.3.0")}},
                      &window, {});
    drainEvents();
    // The QPointer turns null if the dialog is deleted, so the checks after the attempts to
    // dismiss it never follow a dangling pointer.
    QPointer<RouteDialog> dialog = window.findChild<RouteDialog*>(QStringLiteral("update_front_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(334, 323));
    // findChild also finds hidden widgets, so null means that the control is not in the dialog at
    // all.
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("update_close")), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("update_later")), nullptr);
    const auto buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), QStringLiteral("立即更新"));
    saveScreenshot(dialog, QStringLiteral("update_forced_dark_zh"));

    // A tap on the window outside the dialog, Escape, and the window's own close leave it up.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    // The attempts follow one another with no check between them; if one of them worked, the
    // single check after the events are drained would fail.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    window.closeModalRoute();
    drainEvents();
    ASSERT_FALSE(isClosed(dialog));
    EXPECT_NE(ControllerRegistry::instance().find<UpdateFrontLogic>(), nullptr);
    // The window is a local of this test, so the fixture's navigator goes back in before the
    // window is destroyed.
    Navigator::install(&navigator);
}

TEST_F(UpdateFrontTest, AnOptionalUpdateClosesByItsIconOrNeverNotifyAndUnregisters)
{
    // The second pass opens a new dialog after the first has closed, which also shows that a
    // closed update does not block the next one.
    for (const char* control : {"update_close", "update_later"}) {
        SCOPED_TRACE(control);
        QPointer<RouteDialog> dialog = openUpdate(false);
        ASSERT_NE(ControllerRegistry::instance().find<UpdateFrontLogic>(), nullptr);
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("update_later"))->text(), QStringLiteral("不再提醒"));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("update_now"))->text(), QStringLiteral("立即更新"));
        if (opened.size() == 1)
            saveScreenshot(dialog, QStringLiteral("update_optional_dark_zh"));
        // A second version check while it is up opens no second dialog.
        EXPECT_EQ(DialogRoutes::create(LoginLogic::kUpdateDialog, {}, nullptr), nullptr);
        // Looked up as the base class of Qt's buttons, so the same line presses either control
        // whatever kind of button it is.
        dialog->findChild<QAbstractButton*>(QString::fromLatin1(control))->click();
        ASSERT_TRUE(waitUntil([&] { return isClosed(dialog); }));
        drainEvents();
        EXPECT_EQ(ControllerRegistry::instance().find<UpdateFrontLogic>(), nullptr);
    }
    EXPECT_TRUE(starting.started.isEmpty());
}

TEST_F(UpdateFrontTest, TheTextsStayChineseAndTheVersionNameSitsInTheMessage)
{
    useLightEnglish();
    struct Case {
        QString versionName;
        QString message;
    };
    // With a name, the message carries it between 最新版本 and 使用; with an empty one the two parts
    // join with no gap or placeholder.
    const Case cases[] = {
        {QStringLiteral("V2.3.0"), QStringLiteral("发现版本可更新，推荐下载最新版本V2.3.0使用")},
        {QString(), QStringLiteral("发现版本可更新，推荐下载最新版本使用")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versionName.toStdString());
        RouteDialog* dialog = openUpdate(false, c.versionName);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("update_message"))->text(), c.message);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("update_title"))->text(), QStringLiteral("发现新版本"));
        if (!c.versionName.isEmpty())
            saveScreenshot(dialog, QStringLiteral("update_optional_light_en"));
        // Destroyed before the next case, because no second update dialog can be created while one
        // is up.
        delete dialog;
    }
}

TEST_F(UpdateFrontTest, UpdateNowStartsTheUpdaterBesideTheProgramThenExitsWithZero)
{
    QTemporaryDir recordDir;
    QTemporaryDir elsewhere;
    const QString record = recordDir.filePath(QStringLiteral("ran.txt"));
    // The started program inherits this process's environment, so the variable must be set before
    // the button is pressed.
    qputenv("ORBADESK_UPDATE_STANDIN_RECORD", record.toLocal8Bit());
    // Started from another folder, as from a shortcut or a terminal.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    // The configured path is resolved against the program's folder, not the working folder, which
    // is now a different one.
    const QString updater = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromUtf8(BuildConfig::kUpdaterPath));
    ASSERT_TRUE(QFile::exists(updater)) << "the stand-in updater was not built at " << updater.toStdString();

    QPointer<RouteDialog> dialog = openUpdate(true);
    // Changed just before the press, so that prefsAtExit shows whether the new value is there when
    // the exit is asked for.
    PrefKeys::language.set(1);
    auto* now = dialog->findChild<QPushButton*>(QStringLiteral("update_now"));
    now->click();
    // Comparing the whole list checks both the path and that there was exactly one start.
    ASSERT_EQ(starting.started, QStringList{QDir::cleanPath(updater)});
    // No exit yet and no second start while the client is about to end; the exit comes two
    // seconds after the press, so these are checked before anything waits.
    EXPECT_TRUE(starting.exits.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(now->isEnabled());
    // QAbstractButton::click does nothing on a disabled button, so the count stays at 1.
    now->click();
    EXPECT_EQ(starting.started.size(), 1);

    // The stand-in writes its record whole (it renames it into place), so its presence means all of it.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }, 10000));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ran = QString::fromLocal8Bit(file.readAll());
    // Zero arguments means the updater was started with its path alone. The record goes on with
    // the working directory, which is not compared, hence startsWith.
    EXPECT_TRUE(ran.startsWith(QStringLiteral("ran\narguments 0\n"))) << ran.toStdString();

    ASSERT_TRUE(waitUntil([&] { return !starting.exits.isEmpty(); }, 10000));
    EXPECT_EQ(starting.exits, QList<int>{0});
    EXPECT_EQ(starting.started.size(), 1);
    EXPECT_EQ(starting.prefsAtExit, QVariant(qlonglong(1)));
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("update_failure"))->isVisible());
}

TEST_F(UpdateFrontTest, AMissingUpdaterIsReportedAndOnlyAForcedUpdateEndsTheClient)
{
    // Only the updater's path differs from the default settings.
    RunSettings run;
    run.updaterPath = QStringLiteral("update/no_such_updater");
    RunSettings::install(run);
    // The optional update says so and stays for another try.
    QPointer<RouteDialog> dialog = openUpdate(false);
    auto* now = dialog->findChild<QPushButton*>(QStringLiteral("update_now"));
    auto* failure = dialog->findChild<QLabel*>(QStringLiteral("update_failure"));
    EXPECT_FALSE(failure->isVisible());
    now->click();
    drainEvents();
    ASSERT_EQ(starting.started.size(), 1);
    // Only the end is compared, since the folder before it depends on where the test program was
    // built.
    EXPECT_TRUE(starting.started.first().endsWith(QStringLiteral("update/no_such_updater")));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), QStringLiteral("更新程序无法启动，请稍后重试或重新安装客户端"));
    saveScreenshot(dialog, QStringLiteral("update_failed_dark_zh"));
    // Past the two seconds: no exit, the dialog still up, the button ready for another try.
    QTest::qWait(UpdateFrontLogic::kExitDelayMs + 300);
    EXPECT_TRUE(starting.exits.isEmpty());
    EXPECT_FALSE(isClosed(dialog));
    EXPECT_TRUE(now->isEnabled());
    now->click();
    EXPECT_EQ(starting.started.size(), 2);
    dialog->close();
    // The controller is taken out by hand, so that the registry holds none when the forced dialog
    // opens.
    ControllerRegistry::instance().remove(ControllerRegistry::instance().find<UpdateFrontLogic>());
    drainEvents();

    // The forced update leaves nothing else to do: the client ends two seconds after the press.
    QPointer<RouteDialog> forced = openUpdate(true);
    forced->findChild<QPushButton*>(QStringLiteral("update_now"))->click();
    drainEvents();
    // The list runs on through the test: two presses on the optional dialog and one here make 3.
    EXPECT_EQ(starting.started.size(), 3);
    EXPECT_TRUE(forced->findChild<QLabel*>(QStringLiteral("update_failure"))->isVisible());
    EXPECT_TRUE(starting.exits.isEmpty());
    // Waits at most two seconds beyond the delay, and returns as soon as the exit is recorded.
    ASSERT_TRUE(waitUntil([&] { return !starting.exits.isEmpty(); }, UpdateFrontLogic::kExitDelayMs + 2000));
    EXPECT_EQ(starting.exits, QList<int>{0});
}

TEST_F(UpdateFrontTest, TheLoginWindowShowsTheUpdateTheServerReports)
{
    // forceUpdate is the text the server reports: "1" must give a dialog without the close icon,
    // "0" one with it.
    struct Case {
        const char* forceUpdate;
        bool closeIcon;
    };
    for (const Case& c : {Case{"1", false}, Case{"0", true}}) {
        SCOPED_TRACE(c.forceUpdate);
        // A reference into the server's own record, filled in before the login route is pushed so
        // that the page's version check meets these values.
        DevAccounts::Version& version = DevAccounts::of(*server).version();
        version.hasNewVersion = QStringLiteral("1");
        version.forceUpdate = QString::fromLatin1(c.forceUpdate);
        version.versionName = QStringLiteral("V9.9.9");
        AppWindow window;
        Navigator::install(&window);
        window.pushRoute(QStringLiteral("/login"));
        window.showCentred(QSize(900, 640));
        RouteDialog* dialog = nullptr;
        // The dialog appears only after the server has answered, so it is looked up afresh on each
        // poll until it is visible.
        ASSERT_TRUE(waitUntil([&] {
            dialog = window.findChild<RouteDialog*>(QStringLiteral("update_front_dialog"));
            return dialog && dialog->isVisible();
        }));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("update_message"))->text(),
                  QStringLiteral("发现版本可更新，推荐下载最新版本V9.9.9使用"));
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("update_close")) != nullptr, c.closeIcon);
        Navigator::install(&navigator);
    }
}

}  // namespace update_front_test
}  // namespace
