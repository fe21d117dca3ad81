#pragma once

#include <QString>

// Keeps the session token for the current user of the computer: in the platform's secret store
// (Secret Service on Linux, the credential store on Windows) when one answers, otherwise in a file
// that only the user can read. The token is held in memory after the first read.
class SecretStore final {
public:
    enum class Backend {
        Keychain,
        File,
    };

    static SecretStore& instance();

    QString token();
    void setToken(const QString& token);
    Backend backend();

    // The fallback file (tests check that only the owner can read it).
    static QString fallbackFilePath();
    void reloadForTest();

private:
    SecretStore() = default;
    void ensureLoaded();
    bool readKeychain(QString* token);
    void writeKeychain(const QString& token);
    QString readFile() const;
    void writeFile(const QString& token) const;

    QString m_token;
    bool m_loaded = false;
    Backend m_backend = Backend::File;
};
