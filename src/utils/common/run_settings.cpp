/*
 * Builds the run's switches from environment variables and holds one process-wide copy.
 * fromEnvironment only returns a value; current() sees it after install() has assigned it.
 */
#include "utils/common/run_settings.h"

#include <QtGlobal>

namespace {
namespace run_settings {

RunSettings& installed()
{
    // Built on first use; install assigns into this same object, so a reference from current()
    // shows the new values.
    static RunSettings settings;
    return settings;
}

}  // namespace run_settings
}  // namespace

RunSettings RunSettings::fromEnvironment()
{
    RunSettings settings;
    settings.bootstrapHost = qEnvironmentVariable("ORBADESK_BOOTSTRAP_HOST");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("ORBADESK_BOOTSTRAP_PORT", &ok);
    // Unset, non-numeric or out-of-range text, such as 70000, leaves the port at 0.
    if (ok && port > 0 && port < 65536)
        settings.bootstrapPort = port;
    settings.exitAtRoute = qEnvironmentVariable("ORBADESK_EXIT_AT_ROUTE");
    const QByteArray store = qgetenv("ORBADESK_SECRET_STORE");
    // "file" wins even with a session bus, "keychain" needs none, and any other value leaves the
    // choice to the bus variable.
    const bool platformStore =
        store != "file" && (store == "keychain" || qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    settings.secretStore = platformStore ? SecretStore::Platform : SecretStore::File;
    settings.updaterPath = qEnvironmentVariable("ORBADESK_UPDATER_PATH");
    settings.openAccountHost = qEnvironmentVariable("ORBADESK_OPEN_ACCOUNT_HOST");
    settings.infoUpdateUrl = qEnvironmentVariable("ORBADESK_INFO_UPDATE_URL");
    return settings;
}

const RunSettings& RunSettings::current()
{
    return run_settings::installed();
}

void RunSettings::install(const RunSettings& settings)
{
    run_settings::installed() = settings;
}
