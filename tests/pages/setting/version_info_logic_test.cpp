// The version tab's controller: the program's version, and the update check against the
// devserver's version answer, which its dev control sets.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "dev_accounts.h"
#include "dev_server.h"
#include "pages/setting/setting_controllers.h"
#include "pages/setting/version_info_logic.h"
#include "services/api/version_api.h"
#include "support/test_support.h"

namespace {
namespace version_info_logic_test {

// Runs the update check against the devserver and judges it by what reaches the fixture's overlay
// and navigator: a toast, a dialog or neither. Each test adopts its controller through
// SettingControllers, and TearDown releases it before the base fixture is taken down. The check is
// asynchronous, so setVersion has to set the server's answer before checkUpdate is called, and the
// results are read once the loading flag has dropped.
class VersionInfoLogicTest : public DevServerTest {
protected:
    void TearDown() override
    {
        SettingControllers::release();
        DevServerTest::TearDown();
    }

    // Writes through a reference into the server's own account state, so the answer holds until
    // the next call. The name and url are fixed because the dialog's argument is compared with
    // them.
    void setVersion(const QString& hasNewVersion, const QString& forceUpdate)
    {
        DevAccounts::Version& v = DevAccounts::of(*server).version();
        v.hasNewVersion = hasNewVersion;
        v.forceUpdate = forceUpdate;
        v.versionName = QStringLiteral("2.1.0");
        v.url = QStringLiteral("http://127.0.0.1/orbadesk-2.1.0.zip");
    }
};

TEST_F(VersionInfoLogicTest, StartsWithTheProgramsVersion)
{
    VersionInfoLogic* logic = SettingControllers::adopt<VersionInfoLogic>();
    EXPECT_EQ(logic->state().version, VersionApi::getVersion());
    // Keeps two empty strings from passing as equal above.
    EXPECT_FALSE(logic->state().version.isEmpty());
}

TEST_F(VersionInfoLogicTest, TheCheckToastsWithoutANewVersionAndOpensTheUpdateDialogWithOne)
{
    struct Case {
        const char* hasNew;
        const char* force;
        bool opens;
        bool forced;
    };
    // The force flag counts only together with a new version: "0" with "1" still toasts, "1" with
    // "1" opens the dialog with force true.
    const Case cases[] = {
        {"0", "1", false, false},
        // An answer without the key counts as no newer version.
        {"", "0", false, false},
        {"1", "0", true, false},
        {"1", "", true, false},
        {"1", "1", true, true},
    };
    VersionInfoLogic* logic = SettingControllers::adopt<VersionInfoLogic>();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(QLatin1String(c.hasNew), QLatin1String(c.force)).toStdString());
        setVersion(QString::fromLatin1(c.hasNew), QString::fromLatin1(c.force));
        // The cases share one overlay and navigator. Without the clearing, the fourth case would
        // find two dialogs, its own and the third's.
        overlay.toasts.clear();
        navigator.dialogs.clear();
        logic->checkUpdate();
        // Loading is already up when the call returns; otherwise the wait below could end before
        // the check had begun.
        EXPECT_TRUE(overlay.loading);
        ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
        if (!c.opens) {
            EXPECT_EQ(overlay.toasts, QStringList{QStringLiteral("已是最新版本")});
            EXPECT_TRUE(navigator.dialogs.isEmpty());
            continue;
        }
        EXPECT_TRUE(overlay.toasts.isEmpty());
        ASSERT_EQ(navigator.dialogs.size(), 1);
        EXPECT_EQ(navigator.dialogs.first().id, QStringLiteral("update_front"));
        const QVariantMap argument = navigator.dialogs.first().argument.toMap();
        EXPECT_EQ(argument.value(QStringLiteral("force")).toBool(), c.forced);
        EXPECT_EQ(argument.value(QStringLiteral("versionName")).toString(), QStringLiteral("2.1.0"));
        EXPECT_EQ(argument.value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1/orbadesk-2.1.0.zip"));
    }
}

TEST_F(VersionInfoLogicTest, AFailedCheckOnlyTakesTheIndicatorDown)
{
    DevServer::Fault fault;
    fault.kind = DevServer::FaultKind::Envelope;
    fault.code = QStringLiteral("500");
    fault.msg = QStringLiteral("系统繁忙");
    server->injectFault(QStringLiteral("version/queryAppVersion"), fault);
    SettingControllers::adopt<VersionInfoLogic>()->checkUpdate();
    ASSERT_TRUE(waitUntil([&] { return !overlay.loading; }));
    // Gives a toast or dialog still in the event queue the chance to appear before both lists are
    // checked empty.
    drainEvents();
    EXPECT_TRUE(overlay.toasts.isEmpty());
    EXPECT_TRUE(navigator.dialogs.isEmpty());
}

}  // namespace version_info_logic_test
}  // namespace
