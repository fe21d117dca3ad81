#include "pages/update/update_front_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "config/build_config.h"
#include "utils/common/console.h"
#include "utils/common/platform.h"
#include "utils/common/run_settings.h"
#include "utils/shared_prefs/shared_prefs.h"

UpdateFrontLogic::UpdateFrontLogic(bool force, QString versionName, QString url, QObject* parent)
    : BaseLogic(parent)
{
    m_state.force = force;
    m_state.versionName = std::move(versionName);
    m_state.url = std::move(url);
}

UpdateFrontLogic::~UpdateFrontLogic() = default;

QString UpdateFrontLogic::updaterPath()
{
    // A start from a shortcut or a terminal has another working directory: only the program's own
    // folder says where the updater lies.
    // The run may name another path below that folder (tests, the demo).
    const QString& chosen = RunSettings::current().updaterPath;
    const QString relative = chosen.isEmpty() ? QString::fromUtf8(BuildConfig::kUpdaterPath) : chosen;
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative));
}

void UpdateFrontLogic::goToUpdate()
{
    if (m_state.started || m_exitScheduled)
        return;
    const QString program = updaterPath();
    const bool started = Platform::current().startDetached(program);
    Console::print((started ? QStringLiteral("updater started: ") : QStringLiteral("updater could not be started: "))
                   + program);
    m_state.startFailed = !started;
    m_state.started = started;
    update();
    // A forced update leaves the user nothing else to do: the client ends whatever became of the
    // updater. An optional one stays, says so and may be tried again.
    if (!started && !m_state.force)
        return;
    m_exitScheduled = true;
    // The exit belongs to the application, not to this dialog: it comes even if the dialog goes.
    QTimer::singleShot(kExitDelayMs, QCoreApplication::instance(), [] {
        SharedPrefs::sync();
        Platform::current().quit(0);
    });
}

void UpdateFrontLogic::getCancelUpdate()
{
    if (m_state.force)
        return;
    m_state.closed = true;
    update();
}
