/*
 * Holds one session token in memory and mirrors it to the keychain or to a private file. The first
 * call to token, setToken or backend loads it and settles which of the two is used; later reads
 * come from memory. A changed token goes to the chosen backend, and a keychain write that fails
 * moves the store to the file for the rest of the run.
 */
#include "utils/shared_prefs/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "utils/common/console.h"
#include "utils/common/private_files.h"
#include "utils/common/run_settings.h"

namespace {
namespace secret_store {
const QString kService = QStringLiteral("Orbadesk");
const QString kAccount = QStringLiteral("session-token");
}  // namespace secret_store
}  // namespace

SecretStore& SecretStore::instance()
{
    static SecretStore store;
    return store;
}

QString SecretStore::fallbackFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/session.key");
}

SecretStore::Backend SecretStore::backend()
{
    ensureLoaded();
    return m_backend;
}

QString SecretStore::token()
{
    ensureLoaded();
    return m_token;
}

void SecretStore::setToken(const QString& token)
{
    ensureLoaded();
    // An unchanged token causes no write. An empty one is stored like any other value, not
    // deleted.
    if (token == m_token)
        return;
    m_token = token;
    if (m_backend == Backend::Keychain)
        writeKeychain(token);
    else
        writeFile(token);
}

void SecretStore::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before reading, because readKeychain runs an event loop: a nested call from there
    // returns at once instead of starting a second read.
    m_loaded = true;
    const bool tryKeychain = RunSettings::current().secretStore == RunSettings::SecretStore::Platform;
    QString token;
    if (tryKeychain && readKeychain(&token)) {
        m_backend = Backend::Keychain;
        m_token = token;
        return;
    }
    m_backend = Backend::File;
    m_token = readFile();
}

bool SecretStore::readKeychain(QString* token)
{
    if (!QCoreApplication::instance())
        return false;
    // Read once at the first use of the token, before any request is sent; the secret service
    // answers within milliseconds, and a short limit keeps a dead service from holding the start.
    QKeychain::ReadPasswordJob job(secret_store::kService);
    // The job lives on the stack, so it must not delete itself.
    job.setAutoDelete(false);
    job.setKey(secret_store::kAccount);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // Ends the wait after three seconds; `finished` then stays false and the caller turns to the
    // file.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        return false;
    switch (job.error()) {
    case QKeychain::NoError:
        *token = job.textData();
        return true;
    // No entry yet still counts as a working keychain: the token is empty and the next one set is
    // written there.
    case QKeychain::EntryNotFound:
        token->clear();
        return true;
    default:
        Console::print(QStringLiteral("secret store unavailable, using the private file: ") + job.errorString());
        return false;
    }
}

void SecretStore::writeKeychain(const QString& token)
{
    // The write is asynchronous and outlives this call, so the job is on the heap and deletes
    // itself when done.
    auto* job = new QKeychain::WritePasswordJob(secret_store::kService);
    job->setAutoDelete(true);
    job->setKey(secret_store::kAccount);
    job->setTextData(token);
    QObject::connect(job, &QKeychain::Job::finished, job, [this](QKeychain::Job* done) {
        if (done->error() == QKeychain::NoError)
            return;
        Console::print(QStringLiteral("secret store refused the token, using the private file: ") + done->errorString());
        m_backend = Backend::File;
        // Writes the current member, not the argument of this call, as a newer token may have been
        // set meanwhile.
        writeFile(m_token);
    });
    job->start();
}

QString SecretStore::readFile() const
{
    QFile file(fallbackFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void SecretStore::writeFile(const QString& token) const
{
    const QString path = fallbackFilePath();
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    // Permissions given to open apply only to a file it creates, so an old file with wider ones
    // must go first.
    QFile::remove(path);
    QFile file(path);
    // Created readable and writable by the owner alone, before any byte is written.
    if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        Console::print(QStringLiteral("cannot write the private token file"));
        return;
    }
    file.write(token.toUtf8());
}

void SecretStore::reloadForTest()
{
    m_loaded = false;
    m_token.clear();
}
