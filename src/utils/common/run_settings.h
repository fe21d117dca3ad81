#pragma once

#include <QString>

// The switches a run takes from its environment. `MyApp::run` reads them once, where the program
// is assembled, and installs them for the run; the code below reads the installed copy, and tests
// and benchmarks install their own. The README lists them in one table.
struct RunSettings final {
    enum class SecretStore {
        // The platform's secret store first, the private file where none answers.
        Platform,
        // The private file alone (CI, machines without a session bus).
        File,
    };

    // ORBADESK_BOOTSTRAP_HOST: replaces the built-in bootstrap host (empty: the built-in).
    QString bootstrapHost;
    // ORBADESK_BOOTSTRAP_PORT: replaces the built-in bootstrap port (0: the built-in).
    int bootstrapPort = 0;
    // ORBADESK_EXIT_AT_ROUTE: the process ends once this route's page has been painted.
    QString exitAtRoute;
    // ORBADESK_SECRET_STORE: "file" or "keychain"; unset, the platform store is tried where a
    // session bus is announced (DBUS_SESSION_BUS_ADDRESS).
    SecretStore secretStore = SecretStore::File;
    // ORBADESK_UPDATER_PATH: the updater, relative to the program's folder (empty: the built-in).
    QString updaterPath;
    // ORBADESK_OPEN_ACCOUNT_HOST: the host of the account-opening page, which every open-account
    // button opens.
    QString openAccountHost;
    // ORBADESK_INFO_UPDATE_URL: the Mine page's information-update page.
    QString infoUpdateUrl;

    // The switches of this process's environment; a port outside 1-65535 is ignored.
    static RunSettings fromEnvironment();

    // The installed switches; default ones until `install` is called.
    static const RunSettings& current();
    static void install(const RunSettings& settings);
};
